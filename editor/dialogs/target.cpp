/*
 * Builds the target dialog of one flight. It shows up to four pilot rows, each with that pilot's
 * attack target beside it, a list of available targets and two completion boxes. CurrentSlot here
 * is the chosen pilot row, not a flight slot: clicking either half of a row chooses it, and the
 * target list and the boxes act on that row. Refresh fills every control from TargetRefresh's view
 * and closes the dialog once its flight is gone. Edits go to document functions; all but
 * StaticCompletionClick may refresh afterwards.
 */
#include "dialogs/target.h"

#include "map/editorshell.h"
#include "map/editorwindows.h"

namespace {
constexpr int Left = TDialogFrame::ContentLeft;
constexpr int PilotWidth = 90;
constexpr int AttackLeft = Left + PilotWidth + 2;
constexpr int AttackWidth = 168;
// The pilot column is 90 px, then a 2 px gap, then the attack column of 168 px: 260 px in all. The
// dialog adds Left and 6 px to this.
constexpr int Wide = PilotWidth + 2 + AttackWidth;
} // namespace

TTarget::TTarget(Document& document, TEditorShell& main, QWidget* parent)
    : TPropDialog({QStringLiteral("Targets")}, Left + Wide + 6, 226, parent), Doc(document),
      Main(main) {
    EditsObjectsOf(document);
    setObjectName(QStringLiteral("TTarget"));
    Panel2 = AddCommand(QStringLiteral(" Flight"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel1 = AddCommand(QStringLiteral(" Clear"));
    Panel1->setObjectName(QStringLiteral("Panel1"));

    TargetType = MakeValue(this, "TargetType", Left, 4, Wide);
    TargetName = MakeValue(this, "TargetName", Left, 21, Wide);
    AddLabel(QStringLiteral("Pilots"), Left, 44);
    AddLabel(QStringLiteral("Attack"), AttackLeft, 44);
    Pilots = MakeSlotRows(this, "Pilot", Left, 59, PilotWidth);
    for (int row = 0; row < 4; ++row) {
        Pilots.Panels[row]->setText(QString::fromLatin1(PilotCaptions[row]));
        // Each attack panel sits at the y of its pilot panel, so the two read as one row.
        auto* attack = new TSlotPanel(row, AttackWidth, this);
        attack->setObjectName(QStringLiteral("Attack%1").arg(row));
        attack->move(AttackLeft, Pilots.Panels[row]->y());
        Attack[row] = attack;
        // Both halves of a row choose the same row; the row number is captured by value.
        connect(Pilots.Panels[row], &TSlotPanel::clicked, this, [this, row] { Pilot0Click(row); });
        connect(attack, &TSlotPanel::clicked, this, [this, row] { Pilot0Click(row); });
    }
    AddLabel(QStringLiteral("Available Targets"), Left, 130);
    AvailTargets =
        MakeCombo(this, "AvailTargets", QStringLiteral("Available Targets"), Left, 145, Wide);
    PilotCompletion =
        MakeCheck(this, "PilotCompletion", QStringLiteral("Pilot must survive"), Left, 176);
    StaticCompletion =
        MakeCheck(this, "StaticCompletion", QStringLiteral("Static must be destroyed"), Left, 196);

    connect(AvailTargets, &QComboBox::activated, this, &TTarget::AvailTargetsChange);
    connect(PilotCompletion, &QCheckBox::clicked, this, &TTarget::PilotCompletionClick);
    connect(StaticCompletion, &QCheckBox::clicked, this, &TTarget::StaticCompletionClick);
    connect(Panel1, &TCommandPanel::clicked, this, &TTarget::Panel1MouseUp);
    connect(Panel2, &TCommandPanel::clicked, this, &TTarget::Panel2MouseUp);
    connect(Header, &THeader::clicked, this, &TTarget::close);
}

void TTarget::SelectMissionRow() {
    Doc.PMission.SelectPlaneMission(Pick.Mission);
    // The row kept from the last opening is passed in and replaced by what TargetRowOnOpening
    // returns for this pick.
    CurrentSlot = TargetRowOnOpening(Doc, Pick, CurrentSlot);
}

void TTarget::Refresh() {
    View = TargetRefresh(Doc, Pick, CurrentSlot);
    if (!View.Valid) {
        close();
        return;
    }
    TargetType->setText(Text(View.TargetType));
    TargetName->setText(Text(View.TargetName));
    for (int row = 0; row < 4; ++row) {
        // Rows the view marks unused hide both halves.
        Pilots.Panels[row]->setVisible(View.Rows[row]);
        Attack[row]->setVisible(View.Rows[row]);
        Attack[row]->setText(Text(View.Attack[row]));
    }
    Pilots.Marker->PlaceOn(Pilots.Panels[View.Marker]);
    ApplyFill(AvailTargets, View.AvailTargets.Fill, View.AvailTargets.Enabled);
    // Both boxes get the same treatment. Their captions come from the view, and adjustSize lets
    // each box fit its caption.
    const struct {
        QCheckBox* Box;
        const std::string& Caption;
        bool Ticked;
        bool Visible;
        bool Enabled;
    } boxes[] = {{PilotCompletion, View.PilotCaption, View.PilotTicked, View.PilotVisible,
                  View.PilotEnabled},
                 {StaticCompletion, View.StaticCaption, View.StaticTicked, View.StaticVisible,
                  View.StaticEnabled}};
    for (const auto& b : boxes) {
        b.Box->setText(Text(b.Caption));
        b.Box->setAccessibleName(Text(b.Caption));
        b.Box->adjustSize();
        ApplyCheck(b.Box, b.Ticked);
        b.Box->setVisible(b.Visible);
        b.Box->setEnabled(b.Enabled);
    }
}

void TTarget::Pilot0Click(int row) {
    // Changes only the chosen row; the document is untouched.
    CurrentSlot = row;
    Refresh();
}

void TTarget::AvailTargetsChange() {
    ::AvailTargetsChange(Doc, Pick, CurrentSlot, AvailTargets->currentIndex());
    Main.Invalidate();
    Refresh();
}

void TTarget::Panel1MouseUp() {
    // ClearTargets takes the pick, not CurrentSlot.
    ClearTargets(Doc, Pick);
    Main.Invalidate();
    Refresh();
}

void TTarget::Panel2MouseUp() {
    HandOn(Main.EditorWindows().Prop(TPropId::PlaneProp));
}

void TTarget::PilotCompletionClick() {
    // The dialog refreshes only when the document function returns true.
    if (::PilotCompletionClick(Doc, Pick, CurrentSlot, PilotCompletion->isChecked())) Refresh();
}

void TTarget::StaticCompletionClick() {
    ::StaticCompletionClick(Doc, Pick, CurrentSlot, StaticCompletion->isChecked());
}
