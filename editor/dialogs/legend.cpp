/*
 * Paints the symbol key as a 400 x 300 image from the same image lists the map draws from, and
 * shows it in a modal dialog. TLegendPainter keeps one QPainter on the image and provides
 * headings, symbol rows and plain text. LegendPicture uses it to lay out columns of aircraft,
 * sides, ground and naval units, sites and route marks. Each row picks its frame of an image list
 * by index arithmetic.
 */
#include "dialogs/legend.h"

#include <QPainter>
#include <QPixmap>

#include "widgets/fonts.h"
#include "widgets/objects.h"
#include "widgets/theme.h"

namespace {

// The spacing of most rows; the ground and naval column adds one pixel more.
constexpr int RowHeight = 21;

// Index is a symbol's number in its image list, which is scaled by the frames per symbol before
// drawing; Text is the row label.
struct TEntry {
    int Index;
    const char* Text;
};

class TLegendPainter {
public:
    explicit TLegendPainter(QImage& image) : P(&image) {
        P.setRenderHint(QPainter::Antialiasing);
        P.setRenderHint(QPainter::TextAntialiasing);
    }

    // A heading is a band 17 pixels high with its text inset 5 pixels.
    void Heading(int x, int y, int width, const QString& text) {
        P.fillRect(x, y, width, 17, ActiveCaptionColor());
        P.setFont(FaceFont(TFace::Arial, 11, true));
        P.setPen(CaptionTextColor());
        P.drawText(QRect(x + 5, y, width - 5, 17), Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    // The label starts 5 pixels right of the symbol, whatever the list's width.
    void Row(int x, int y, const TImageList& list, int index, const QString& text) {
        list.Draw(P, x, y, index);
        Text(x + list.Width() + 5, y, text);
    }

    void Text(int x, int y, const QString& text) {
        P.setFont(FaceFont(TFace::Arial, 11));
        P.setPen(QColor(24, 28, 32));
        // The text box is 200 wide and one row high, with the text centred vertically.
        P.drawText(QRect(x, y, 200, RowHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    QPainter P;
};

} // namespace

QImage LegendPicture() {
    const TObjects& o = Objects();
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xee, 0xeb, 0xdf));
    TLegendPainter lp(image);
    QPainter& p = lp.P;

    // Faint chart grid, as on the planning map.
    p.setPen(QColor(0xdd, 0xd8, 0xc6));
    for (int x = 0; x < 400; x += 20) p.drawLine(x, 0, x, 299);
    for (int y = 0; y < 300; y += 20) p.drawLine(0, y, 399, y);

    // The strides of the image lists: each aircraft symbol spans 8 frames and each mobile symbol
    // spans 6, so Fighter (5) is drawn with frame 5 * 8 + 2 = 42.
    const int plane = 8, mobile = 6;
    const TEntry planes[] = {{0, "F22 Raptor"}, {5, "Fighter"},     {3, "Large aircraft"},
                             {2, "Refueller"},  {4, "AWACS"},       {6, "JSTARS"},
                             {1, "Chopper"},    {7, "Unidentified"}};
    lp.Heading(4, 4, 126, QStringLiteral("Aircraft"));
    int y = 23;
    for (const TEntry& e : planes) {
        lp.Row(8, y, o.LargePlanes, e.Index * plane + 2, QString::fromLatin1(e.Text));
        y += RowHeight;
    }

    lp.Heading(4, 196, 126, QStringLiteral("Sides"));
    const TEntry sides[] = {{1, "Nato"}, {0, "Arab/Soviet"}, {2, "Neutral"}};
    y = 215;
    for (const TEntry& e : sides) {
        // These rows use frames of aircraft symbol 5: Arab/Soviet 41, Nato 42, Neutral 43, and
        // Selected 46 below them.
        lp.Row(8, y, o.LargePlanes, 5 * plane + 1 + e.Index, QString::fromLatin1(e.Text));
        y += RowHeight;
    }
    lp.Row(8, y, o.LargePlanes, 5 * plane + 6, QStringLiteral("Selected"));

    const TEntry units[] = {{8, "Tank"},
                            {6, "Armour / AAA"},
                            {7, "Missile launcher"},
                            {9, "Truck"},
                            {10, "Light vehicle"},
                            {11, "Limousine / train"},
                            {1, "Warship"},
                            {2, "Carrier"},
                            {0, "Small craft"},
                            {4, "Merchant"},
                            {3, "Passenger / medical"},
                            {5, "Sail boat"}};
    lp.Heading(136, 4, 130, QStringLiteral("Ground and naval"));
    y = 23;
    for (const TEntry& e : units) {
        // Tank (8) uses frame 8 * 6 + 1 = 49; these rows are 22 pixels apart.
        lp.Row(140, y, o.LargeMobiles, e.Index * mobile + 1, QString::fromLatin1(e.Text));
        y += RowHeight + 1;
    }

    const TEntry sites[] = {{0, "Airfield"}, {1, "Army base"},  {2, "Comm site"},
                            {3, "AAA site"}, {4, "Naval base"}, {5, "Industrial site"}};
    lp.Heading(272, 4, 124, QStringLiteral("Sites"));
    y = 23;
    for (const TEntry& e : sites) {
        // Sites span 3 frames each, so Airfield uses frame 1 and Naval base frame 13.
        lp.Row(276, y, o.LargeStatics, e.Index * 3 + 1, QString::fromLatin1(e.Text));
        y += RowHeight;
    }

    lp.Heading(272, 156, 124, QStringLiteral("Route"));
    y = 175;
    o.Waypoints.Draw(p, 280, y + 4, 0);
    p.setFont(FaceFont(TFace::SmallFonts, 8));
    p.setPen(Qt::black);
    // The number is drawn in the waypoint symbol's 13-pixel box, as a waypoint with its number.
    p.drawText(QRect(280, y + 4, 13, 13), Qt::AlignCenter, QStringLiteral("2"));
    lp.Text(302, y, QStringLiteral("Waypoint"));
    y += RowHeight;
    o.WPMarker.Draw(p, 283, y + 7, 0);
    lp.Text(302, y, QStringLiteral("Leg midpoint"));
    y += RowHeight;
    o.AltMarker.Draw(p, 283, y + 7, 0);
    lp.Text(302, y, QStringLiteral("Altitude handle"));
    y += RowHeight;
    // The player ring is larger than a row; it is shown around a small fighter.
    p.save();
    p.translate(276, y + 1);
    p.scale(0.5, 0.5);
    o.Special.Draw(p, 0, 0, 0);
    p.restore();
    // This is the same frame 42 as the Fighter row, taken from the small list.
    o.SmallPlanes.Draw(p, 280 - 0, y + 4, 5 * plane + 2);
    lp.Text(302, y, QStringLiteral("Player's flight"));
    y += RowHeight;
    o.AltMarker.Draw(p, 283, y + 7, 1);
    lp.Text(302, y, QStringLiteral("Building (zoom 32)"));

    p.setPen(QColor(0x9a, 0x96, 0x86));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the one-pixel border on pixel centres, so it stays sharp.
    p.drawRect(QRectF(0.5, 0.5, 399, 299));
    return image;
}

// The dialog is 486 wide so that the picture, placed at x 86, has its full 400 pixels.
TLegend::TLegend(QWidget* parent) : TDialogFrame({QStringLiteral("Symbols")}, 486, 301, parent) {
    Panel1 = AddCommand(QStringLiteral(" OK"));
    Picture = new QLabel(this);
    Picture->setGeometry(86, 0, 400, 300);
    Picture->setPixmap(QPixmap::fromImage(LegendPicture()));
    // OK and the header both end the modal loop with 1.
    connect(Panel1, &TCommandPanel::clicked, this, [this] { done(1); });
    connect(Header, &THeader::clicked, this, [this] { done(1); });
}

int TLegend::ShowOver(const QWidget* mainWindow, int leftFrame, int topFrame) {
    // With no main window, the dialog keeps its position.
    if (mainWindow) move(mainWindow->x() + leftFrame + 10, mainWindow->y() + topFrame + 44);
    return exec();
}
