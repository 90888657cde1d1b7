/*
 * Draws the scrolling credits screen. The constructor parses every credit line once, and Start
 * rewinds the scroll and shows the widget. Each Tick from the caller moves the content up by
 * StepPixels and repaints, until the logo has left the top and Stop hides the widget and emits
 * Finished. Painting places everything from FirstLineTop, so the scroll offset and the blink phase
 * are the only state a step changes.
 */
#include "shell/credits.h"

#include <QKeyEvent>
#include <QPainter>

#include "shell/briefingeditor.h"
#include "widgets/fonts.h"

namespace {
constexpr int PictureGap = 8;
constexpr int LogoGap = 14;
} // namespace

TCredits::TCredits(const QPixmap& background, QWidget* parent)
    : QWidget(parent), Background(background), Picture(QStringLiteral(":/skin/Credit0.png")),
      Logo(QStringLiteral(":/skin/Logo.png")) {
    setObjectName(QStringLiteral("Credits"));
    setFocusPolicy(Qt::StrongFocus);
    // The widget paints every pixel itself, so paintEvent fills the whole rect even without a
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (const std::string& line : CreditLines()) Lines.push_back(ParseCreditLine(line));
    hide();
}

void TCredits::Start() {
    FScrolled = 0;
    show();
    raise();
    setFocus();
    update();
}

void TCredits::Stop() {
    // Only a visible screen stops, so Esc after the end or a second Stop emits Finished just once.
    if (!isVisible()) return;
    hide();
    emit Finished();
}

int TCredits::ContentBottom() const {
    // With a 400-pixel widget, 29 lines and a 50-pixel logo, the bottom is 400 - scrolled + 522 +
    // 14 + 50. The screen stops once 987 pixels have scrolled, on the 329th tick. A missing logo
    // adds no height.
    return FirstLineTop() + static_cast<int>(Lines.size()) * LineHeight + LogoGap + Logo.height();
}

void TCredits::Tick(bool blinkPhase) {
    if (!isVisible()) return;
    Blink = blinkPhase;
    FScrolled += StepPixels;
    if (ContentBottom() < 0)
        Stop();
    else
        update();
}

void TCredits::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        Stop();
    else
        QWidget::keyPressEvent(event);
}

void TCredits::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (Background.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawTiledPixmap(rect(), Background);
    p.setRenderHint(QPainter::TextAntialiasing);

    const int top = FirstLineTop();
    if (!Picture.isNull())
        p.drawPixmap((width() - Picture.width()) / 2, top - PictureGap - Picture.height(), Picture);

    QFont font = PointFont(TFace::ArialBlack, 12);
    const QFontMetrics plain(font);
    for (size_t i = 0; i < Lines.size(); ++i) {
        const int y = top + static_cast<int>(i) * LineHeight;
        if (y + LineHeight < 0 || y > height()) continue;
        int lineWidth = 0;
        // The width sums every run, blinking ones included, so the line stays centred and in place
        // while blinking runs are hidden.
        for (const TCreditRun& run : Lines[i])
            lineWidth += plain.horizontalAdvance(QString::fromLatin1(run.Text));
        int x = (width() - lineWidth) / 2;
        // Centres the font's ascent and descent in the 18-pixel line.
        const int baseline = y + (LineHeight + plain.ascent() - plain.descent()) / 2;
        for (const TCreditRun& run : Lines[i]) {
            const QString text = QString::fromLatin1(run.Text);
            const int advance = plain.horizontalAdvance(text);
            if (!run.Blink || Blink) {
                font.setUnderline(run.Underline);
                p.setFont(font);
                p.setPen(BriefingColour(run.Colour));
                p.drawText(x, baseline, text);
            }
            x += advance;
        }
    }
    if (!Logo.isNull())
        p.drawPixmap((width() - Logo.width()) / 2,
                     top + static_cast<int>(Lines.size()) * LineHeight + LogoGap, Logo);
}
