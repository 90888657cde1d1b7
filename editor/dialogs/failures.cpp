/*
 * A modal dialog that edits the world's failures in place: each change goes straight into Doc's
 * current world. FailType lists every failure, and its position serves as the failure number
 * throughout. Damage lists only the failures that are on, and View maps each of its rows back to a
 * failure number. The time field with UpDown1 edits when a failure strikes, and the percent field
 * with FailPct how likely it is. After each change the code first writes the world, then
 * ShowFailure reloads the fields from it, then Refresh rebuilds Damage and keeps the chosen
 * failure's row selected.
 */
#include "dialogs/failures.h"

#include <QKeyEvent>

#include "dialogs/typedfield.h"
#include "document/vocabulary.h"
#include "widgets/fonts.h"

TFailures::TFailures(Document& document, QWidget* parent)
    : TDialogFrame({QStringLiteral("Failures")}, 385, 236, parent), Doc(document) {
    Panel1 = AddCommand(QStringLiteral(" OK"));
    Panel1->setObjectName(QStringLiteral("Panel1"));

    AddLabel(QStringLiteral("Damage"), ContentLeft, 4);
    Damage = new QListWidget(this);
    Damage->setObjectName(QStringLiteral("Damage"));
    Damage->setAccessibleName(QStringLiteral("Damage"));
    Damage->setFont(FaceFont(TFace::CourierNew, 12));
    Damage->setGeometry(ContentLeft, 20, 290, 148);

    FailType = new QComboBox(this);
    FailType->setObjectName(QStringLiteral("FailType"));
    FailType->setAccessibleName(QStringLiteral("Failure"));
    FailType->setGeometry(ContentLeft, 176, 290, 22);

    AddLabel(QStringLiteral("Time"), ContentLeft, 210);
    FailTime = new QLineEdit(this);
    FailTime->setObjectName(QStringLiteral("FailTime"));
    FailTime->setAccessibleName(QStringLiteral("Time"));
    FailTime->setGeometry(ContentLeft + 34, 206, 76, 21);
    UpDown1 = new TUpDown(QStringLiteral("UpDown1"), QStringLiteral("Time"), this);
    UpDown1->move(ContentLeft + 111, 206);

    AddLabel(QStringLiteral("Pct"), ContentLeft + 160, 210);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Pct"));
    Edit1->setAlignment(Qt::AlignRight);
    Edit1->setGeometry(ContentLeft + 188, 206, 44, 21);
    // The percent arrows run from 0 to 100; Edit1 shows their position.
    FailPct = new TUpDown(QStringLiteral("FailPct"), QStringLiteral("Pct"), this, 0, 100, false);
    FailPct->move(ContentLeft + 233, 206);
    ShowPercent(0);
    // Typed values take the arrows' limits; the fields then show what the failure holds.
    const auto showChosen = [this] {
        if (ChosenFailure() >= 0) {
            ShowFailure(ChosenFailure());
        } else {
            ShowPercent(FailPct->Position());
            FailTime->clear();
        }
        Refresh();
    };
    // SetFailureTime ignores a failure that is off or not chosen, so a time typed for one of those
    // is dropped and showChosen puts back the stored text.
    new TTypedField(
        FailTime, TTypedField::Clock,
        [this](int32_t clock) { SetFailureTime(*Doc.World.Current, ChosenFailure(), clock); },
        showChosen, {UpDown1});
    // A percent typed while no failure is chosen changes nothing in the world.
    new TTypedField(Edit1, TTypedField::Number,
                    [this](int32_t percent) {
                        if (ChosenFailure() >= 0)
                            SetFailurePercent(*Doc.World.Current, ChosenFailure(), percent);
                    },
                    showChosen, {FailPct});

    // currentRowChanged follows keyboard moves, and itemClicked covers a click on the row that is
    // already current, which raises no row change. Row -1 arrives when the list loses its rows and
    // is ignored.
    connect(Damage, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) DamageClick(row);
    });
    connect(Damage, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { DamageClick(Damage->row(item)); });
    connect(FailPct, &TUpDown::Click, this, [this] { FailPctClick(); });
    connect(UpDown1, &TUpDown::Click, this, [this](bool up) { UpDown1Click(up); });
    connect(Panel1, &TCommandPanel::clicked, this, [this] { done(1); });
    connect(Header, &THeader::clicked, this, [this] { done(1); });
    setTabOrder(Damage, FailType);
    setTabOrder(FailType, FailTime);
    setTabOrder(FailTime, UpDown1);
    setTabOrder(UpDown1, Edit1);
    setTabOrder(Edit1, FailPct);
    setTabOrder(FailPct, Panel1);
}

int TFailures::ShowFailures() {
    Prepare();
    return exec();
}

void TFailures::Prepare() {
    // FailType must keep the FAILURE order, because its positions are read back as failure numbers
    // by ChosenFailure and set from them in DamageClick.
    const TListFill fill = FillList(FAILURE, NoCurrent, false);
    FailType->clear();
    for (const std::string& item : fill.Items) FailType->addItem(QString::fromStdString(item));
    FailType->setCurrentIndex(fill.Selected);
    FailTime->clear();
    ShowPercent(0);
    Refresh();
    Damage->setFocus();
}

void TFailures::Refresh() {
    View = FailuresView(*Doc.World.Current);
    // Blocking signals keeps clearing and reselecting rows from calling DamageClick while the list
    // is rebuilt.
    const QSignalBlocker block(Damage);
    Damage->clear();
    for (const std::string& line : View.Lines) Damage->addItem(QString::fromStdString(line));
    // The chosen failure's line stays the selected one.
    const int chosen = ChosenFailure();
    // A chosen failure that is off has no row, so the list is left with no selection.
    for (size_t i = 0; i < View.Failures.size(); ++i)
        if (View.Failures[i] == chosen) Damage->setCurrentRow(static_cast<int>(i));
}

void TFailures::DamageClick(int line) {
    // Guards against a row that Refresh has just removed.
    if (line < 0 || line >= static_cast<int>(View.Failures.size())) return;
    const int failure = View.Failures[line];
    FailType->setCurrentIndex(failure);
    ShowFailure(failure);
}

void TFailures::ShowFailure(int failure) {
    // The fields show the failure being edited, not one chosen before it.
    ShowPercent(Doc.World.Current->Failures[failure].Percent);
    FailTime->setText(QString::fromStdString(FailureTimeText(*Doc.World.Current, failure)));
}

void TFailures::FailPctClick() {
    const int failure = ChosenFailure();
    if (failure < 0) {
        // No failure to change: the control goes back to the value it shows.
        FailPct->SetPosition(Edit1->text().toInt());
        return;
    }
    // SetFailurePercent clamps to 0 to 100 and clears the delay at 0, so a failure switched off
    // here drops out of Damage on the Refresh below.
    SetFailurePercent(*Doc.World.Current, failure, FailPct->Position());
    ShowFailure(failure);
    Refresh();
}

void TFailures::UpDown1Click(bool up) {
    const int failure = ChosenFailure();
    // StepFailureDelay also ignores failures that are off, so the arrows change nothing until the
    // failure has a percent above 0.
    if (failure < 0) return;
    StepFailureDelay(*Doc.World.Current, failure, up);
    ShowFailure(failure);
    Refresh();
}

int TFailures::ChosenFailure() const {
    // Gives -1 while FailType has no current item.
    return FailType->currentIndex();
}

void TFailures::ShowPercent(int percent) {
    FailPct->SetPosition(percent);
    // The position is read back rather than reusing percent, so the text shows what the arrows
    // hold after setting it.
    Edit1->setText(QString::number(FailPct->Position()));
}

void TFailures::keyPressEvent(QKeyEvent* event) {
    // Both Return keys close the dialog with result 1; other keys go to the frame.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        done(1);
        return;
    }
    TDialogFrame::keyPressEvent(event);
}
