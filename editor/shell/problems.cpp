/*
 * Shows the findings returned by the Findings callback as a list under a one-line summary, and
 * hands an activated row's object to the GoTo callback. Refresh pulls the findings and
 * stable-sorts them by TSeverity value. It then rebuilds the rows and the summary and restores the
 * selection. ShowProblems refreshes, widens the window on first opening and gives the list the
 * focus. Enter arrives through itemActivated and double clicks through the viewport's event
 * filter; both end in ProblemListActivated. That method indexes Shown, so Shown and the rows must
 * always change together.
 */
#include "shell/problems.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

// Appends "s" for every count but 1: 0 gives "0 errors", 1 gives "1 error", 2 gives "2 errors".
QString Counted(int count, const QString& word) {
    return QStringLiteral("%1 %2%3").arg(count).arg(word,
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

TProblems::TProblems(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Problems"));
    setWindowTitle(QStringLiteral("Problems"));
    setModal(false);
    resize(560, 300);
    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("Summary"));
    ProblemList = new QListWidget(this);
    ProblemList->setObjectName(QStringLiteral("ProblemList"));
    ProblemList->setAccessibleName(QStringLiteral("Problems"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setAccessibleName(QStringLiteral("Close"));
    CloseButton->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Summary);
    layout->addWidget(ProblemList);
    layout->addWidget(CloseButton, 0, Qt::AlignRight);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
    // Enter activates the current row; a double click the row under the mouse, taken here so
    // that it acts once whatever the style says about activating.
    connect(ProblemList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ProblemListActivated(ProblemList->row(item)); });
    // The filter on the viewport is what lets eventFilter see a double click before the list acts
    // on it.
    ProblemList->viewport()->installEventFilter(this);
}

bool TProblems::eventFilter(QObject* watched, QEvent* event) {
    // Returning true even over empty space keeps the list from handling the double click as well,
    // so a row is activated at most once.
    if (watched == ProblemList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex at = ProblemList->indexAt(mouse->position().toPoint());
        if (at.isValid()) ProblemListActivated(at.row());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TProblems::Refresh() {
    // Without a Findings callback the list empties and the summary reads "No problems found."
    std::vector<TFinding> findings = Findings ? Findings() : std::vector<TFinding>{};
    // A stable sort keeps findings of equal severity in the order Findings returned them.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const TFinding& a, const TFinding& b) { return a.Severity < b.Severity; });
    // Read before clear(), which drops the current row.
    const int row = ProblemList->currentRow();
    // Row i of the list is built from Shown[i], which is the mapping ProblemListActivated relies
    // on.
    Shown = std::move(findings);
    ProblemList->clear();
    for (const TFinding& f : Shown) {
        // The severity words are padded to seven characters so the rule names start at the same
        // character position on each row.
        auto* item = new QListWidgetItem(
            QStringLiteral("%1  %2: %3")
                .arg(f.Severity == TSeverity::Error     ? QStringLiteral("Error  ")
                     : f.Severity == TSeverity::Warning ? QStringLiteral("Warning")
                                                        : QStringLiteral("Info   "),
                     QString::fromLatin1(f.Rule), QString::fromLocal8Bit(f.Text.c_str())),
            ProblemList);
        if (f.Severity == TSeverity::Error) item->setForeground(QColor(190, 0, 0));
    }
    // Errors and warnings are always named, even at zero, and notes only when there are some: 2
    // errors, no warnings and 1 info give "2 errors, 0 warnings, 1 note".
    const int infos = CountOf(Shown, TSeverity::Info);
    QString summary = Counted(CountErrors(Shown), QStringLiteral("error")) + QStringLiteral(", ") +
                      Counted(CountOf(Shown, TSeverity::Warning), QStringLiteral("warning"));
    if (infos > 0) summary += QStringLiteral(", ") + Counted(infos, QStringLiteral("note"));
    Summary->setText(Shown.empty() ? QStringLiteral("No problems found.") : summary);
    // Clamping keeps the old row in range: row 5 with 3 rows left selects row 2, and no selection
    // (-1) selects row 0.
    if (!Shown.empty()) ProblemList->setCurrentRow(std::clamp(row, 0, ProblemList->count() - 1));
}

void TProblems::ShowProblems() {
    Refresh();
    // The rows are whole sentences: the window opens as wide as the longest needs, within the
    // screen, rather than clipping them behind a scroll bar.
    if (!isVisible()) {
        const QFontMetrics metrics = ProblemList->fontMetrics();
        int longest = 0;
        for (int i = 0; i < ProblemList->count(); ++i)
            longest = std::max(longest, metrics.horizontalAdvance(ProblemList->item(i)->text()));
        const QMargins margins = layout()->contentsMargins();
        const int frame = margins.left() + margins.right() + 2 * ProblemList->frameWidth() +
                          ProblemList->verticalScrollBar()->sizeHint().width();
        // Without a screen, room is the current width, so the window keeps its width.
        const int room = screen() ? screen()->availableGeometry().width() : width();
        // The width never shrinks below the current one, and max keeps the upper bound from
        // falling below the lower. For example, longest 700, frame 40 and average char 7 give 754
        // on a 1920-wide screen.
        resize(std::clamp(longest + frame + 2 * metrics.averageCharWidth(), width(),
                          std::max(width(), room)),
               height());
    }
    show();
    raise();
    activateWindow();
    // Focus on the list lets Enter activate the current row straight away.
    ProblemList->setFocus();
}

void TProblems::ProblemListActivated(int row) {
    // Stale or negative rows and a missing GoTo do nothing, and findings whose object kind is None
    // have nowhere to go.
    if (row < 0 || row >= static_cast<int>(Shown.size()) || !GoTo) return;
    if (Shown[static_cast<size_t>(row)].Object.Kind == TFindingObject::TKind::None) return;
    GoTo(Shown[static_cast<size_t>(row)].Object);
}
