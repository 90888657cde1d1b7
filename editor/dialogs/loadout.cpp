/*
 * Draws a top view of a fighter with pylon labels over it, and runs the modeless weapons dialog
 * for one flight's pylons. TLoadout keeps a TLoadoutView that LoadoutView builds for the current
 * pick and pylon. Refresh copies that view's captions, hints and weapon list into the labels and
 * the combo box, and closes the dialog when the view is no longer valid. Clicking a label goes
 * through Label1Click and choosing a weapon through WeaponChange. Both end in Refresh, so the
 * labels and the list follow the document.
 */
#include "dialogs/loadout.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "map/editorshell.h"
#include "map/editorwindows.h"
#include "widgets/fonts.h"
#include "widgets/theme.h"

namespace {

constexpr int PictureWidth = 305;
constexpr int PictureHeight = 232;
// Mirrored and Mirror reflect y to 2 * Axis - y, so y 91 maps to 146.
constexpr double Axis = 118.5; // the fuselage centre line

// Where each pylon label sits on the picture.
constexpr std::array<QPoint, LoadoutPylons> PylonAt = {{{175, 185},
                                                        {175, 41},
                                                        {158, 163},
                                                        {158, 63},
                                                        {102, 136},
                                                        {102, 90},
                                                        {95, 119},
                                                        {95, 107},
                                                        {139, 119},
                                                        {139, 107},
                                                        {183, 119},
                                                        {183, 107}}};

// A shape symmetric about the centre line, given by its upper half from nose to tail.
QPainterPath Mirrored(const QList<QPointF>& upper) {
    // The outline runs nose to tail along the given half and comes back tail to nose along the
    // reflected points, so the polygon closes without crossing itself; points on the axis map onto
    // themselves.
    QPolygonF outline(upper);
    for (auto it = upper.crbegin(); it != upper.crend(); ++it)
        outline.append(QPointF(it->x(), 2 * Axis - it->y()));
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

QPainterPath Airframe() {
    return Mirrored({{4, Axis},
                     {18, 113},
                     {44, 106},
                     {70, 100},
                     {78, 91},
                     {104, 88},
                     {192, 20},
                     {224, 20},
                     {242, 90},
                     {252, 90},
                     {276, 52},
                     {292, 52},
                     {298, 96},
                     {302, 104},
                     {302, Axis}});
}

// Lines on the upper half, mirrored when drawn: intake lips, control surfaces, fins, panels.
QPainterPath UpperDetail() {
    QPainterPath d;
    d.moveTo(78, 91); // intake lip and duct
    d.lineTo(82, 99);
    d.lineTo(104, 98);
    d.moveTo(207, 46); // flaperon
    d.lineTo(230, 46);
    d.moveTo(198, 30); // aileron
    d.lineTo(226, 30);
    d.moveTo(232, 98); // canted fin
    d.lineTo(262, 74);
    d.lineTo(272, 76);
    d.lineTo(256, 102);
    d.moveTo(268, 98); // stabilator hinge
    d.lineTo(282, 62);
    d.moveTo(274, 106); // nozzle
    d.lineTo(302, 106);
    return d;
}

QPainterPath Mirror(const QPainterPath& upper) {
    QTransform flip;
    // Translating after the scale flips y about the centre line, the same reflection Mirrored
    // applies point by point.
    flip.translate(0, 2 * Axis);
    flip.scale(1, -1);
    return flip.map(upper);
}

} // namespace

void DrawLoadoutAircraft(QPainter& p) {
    // save and restore leave the caller's painter as it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, PictureWidth, PictureHeight), ActiveCaptionColor());
    // A faint grid, as on a maintenance board.
    p.setPen(QPen(HotCaptionColor(), 1));
    for (int x = 0; x < PictureWidth; x += 20) p.drawLine(x, 0, x, PictureHeight);
    for (int y = 0; y < PictureHeight; y += 20) p.drawLine(0, y, PictureWidth, y);

    const QColor skin(0xb9, 0xbd, 0xad);
    const QColor ink(0x2a, 0x30, 0x24);
    p.setPen(QPen(ink, 1.6));
    p.setBrush(skin);
    // The skin is filled first; the detail lines and bays are then drawn over it.
    p.drawPath(Airframe());

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.0));
    const QPainterPath detail = UpperDetail();
    p.drawPath(detail);
    p.drawPath(Mirror(detail));

    // The weapon bays under the fuselage, drawn open.
    p.setPen(QPen(ink, 1.0, Qt::DashLine));
    p.setBrush(skin.darker(118));
    p.drawRoundedRect(QRectF(90, 103, 142, 31), 4, 4);
    p.drawRoundedRect(QRectF(98, 86, 52, 19), 3, 3);
    p.drawRoundedRect(QRectF(98, 132, 52, 19), 3, 3);

    // Canopy.
    p.setPen(QPen(ink, 1.2));
    QLinearGradient glass(QPointF(30, Axis - 8), QPointF(30, Axis + 8));
    glass.setColorAt(0, QColor(0xe0, 0xb8, 0x50));
    glass.setColorAt(1, QColor(0x8a, 0x62, 0x1c));
    p.setBrush(glass);
    // The canopy is centred on the axis; its gradient runs across it from top to bottom.
    p.drawEllipse(QRectF(26, Axis - 7, 46, 14));

    // Pylon outlines under the wing labels.
    p.setPen(QPen(ink, 1.0));
    p.setBrush(skin.darker(135));
    // Only the first four pylons get an outline, 49 x 15, drawn 3 pixels left of and 2 pixels
    // above their 43 x 11 label.
    for (int pylon = 0; pylon < 4; ++pylon)
        p.drawRect(QRectF(PylonAt[pylon].x() - 3, PylonAt[pylon].y() - 2, 49, 15));
    p.restore();
}

TPylonButton::TPylonButton(int pylon, QWidget* parent) : QAbstractButton(parent), Tag(pylon) {
    // The button is a child of the picture panel, so PylonAt gives its place within the picture.
    setGeometry(QRect(PylonAt[pylon], QSize(43, 11)));
    setFont(FaceFont(TFace::SmallFonts, 9));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setObjectName(QStringLiteral("Label%1").arg(pylon));
    setAccessibleName(QString::fromStdString(PylonText(pylon)));
}

void TPylonButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The current pylon shows inverted colours.
    p.fillRect(rect(), Current ? Qt::white : Qt::black);
    p.setPen(Current ? Qt::black : Qt::white);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    // A focus frame is drawn, because keyboard focus is otherwise not shown.
    if (hasFocus()) {
        p.setPen(QPen(AccentColor(), 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

TAircraftPanel::TAircraftPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel3"));
    resize(PictureWidth, PictureHeight);
}

void TAircraftPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawLoadoutAircraft(p);
}

// The dialog is sized to the picture plus 58 pixels for the weapon row beneath it.
TLoadout::TLoadout(Document& document, TEditorShell& main, QWidget* parent)
    : TPropDialog({QStringLiteral("Weapons")}, TDialogFrame::ContentLeft + PictureWidth + 4,
                  PictureHeight + 58, parent),
      Doc(document), Main(main) {
    EditsObjectsOf(document);
    setObjectName(QStringLiteral("TLoadout"));
    Panel2 = AddCommand(QStringLiteral(" Flight"));
    Panel2->setObjectName(QStringLiteral("Panel2"));

    Panel3 = new TAircraftPanel(this);
    Panel3->move(ContentLeft - 1, 2);
    for (int pylon = 0; pylon < LoadoutPylons; ++pylon) {
        auto* label = new TPylonButton(pylon, Panel3);
        // The pylon number is captured by value, so each label reports its own pylon.
        connect(label, &TPylonButton::clicked, this, [this, pylon] { Label1Click(pylon); });
        Labels[pylon] = label;
    }
    WeaponLbl = MakeValue(this, "WeaponLbl", ContentLeft, PictureHeight + 9, 140);
    Weapon = MakeCombo(this, "Weapon", QStringLiteral("Weapon"), ContentLeft + 140,
                       PictureHeight + 6, PictureWidth - 141);
    Weapon->setMaxVisibleItems(20);

    // activated fires only on a user's choice, so filling the list in Refresh does not call
    // WeaponChange again.
    connect(Weapon, &QComboBox::activated, this, &TLoadout::WeaponChange);
    connect(Panel2, &TCommandPanel::clicked, this, &TLoadout::Panel2MouseUp);
    connect(Header, &THeader::clicked, this, &TLoadout::close);
}

void TLoadout::SelectMissionRow() {
    Doc.PMission.SelectPlaneMission(Pick.Mission);
    // Selecting the mission also resets the current pylon to 1.
    CurrentSlot = 1;
}

void TLoadout::Label1Click(int pylon) {
    CurrentSlot = pylon;
    Refresh();
}

void TLoadout::Refresh() {
    View = LoadoutView(Doc, Pick, CurrentSlot);
    // When the view is invalid, the dialog closes instead of showing anything.
    if (!View.Valid) {
        close();
        return;
    }
    for (int p = 0; p < LoadoutPylons; ++p) {
        Labels[p]->Current = p == CurrentSlot;
        Labels[p]->setText(Text(View.Labels[p].Caption));
        Labels[p]->setToolTip(Text(View.Labels[p].Hint));
        Labels[p]->update();
    }
    WeaponLbl->setText(Text(View.WeaponLbl));
    ApplyFill(Weapon, View.Weapon);
}

void TLoadout::WeaponChange() {
    ::WeaponChange(Doc, Pick, CurrentSlot, ChosenPosition(View.Weapon, Weapon->currentIndex()));
    Refresh();
}

void TLoadout::Panel2MouseUp() {
    // The Flight command passes to the editor windows' PlaneProp dialog.
    HandOn(Main.EditorWindows().Prop(TPropId::PlaneProp));
}
