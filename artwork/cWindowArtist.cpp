/*
 * Paints the main window's table, the HOLD marker, the window icons and the About logo with
 * QPainter. All lettering goes through cArtText, and titles share one gold gradient. Most pictures
 * start from drawing::canvas with a layout size and a scale, and painting on them uses layout
 * pixels. icon instead paints directly in pixels, with every length a fraction of the side. The
 * layout constants mirror where the main window puts its controls, and aboutLogo borrows card
 * faces from the cCardArtist given to the constructor.
 */
#include "cWindowArtist.h"

#include "drawing/Canvas.h"
#include "drawing/cArtText.h"
#include "cCardArtist.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace {

const QColor kFelt(0, 76, 7);
const QColor kGold(255, 210, 60);
const QColor kAboutPink(255, 128, 128);

// Where the main window puts the controls drawn on the background.
constexpr int kWindowWidth = 833;
constexpr int kWindowHeight = 466;
constexpr int kPanelTop = 392;
constexpr int kNumberLabelX = 632;
constexpr std::array<int, 3> kNumberLabelY{400, 420, 440};
constexpr int kNumberLabelHeight = 13;
constexpr int kSelectorRowLeft = 16;
constexpr int kSelectorRowRight = 585;
constexpr int kSelectorRowTop = 112;
constexpr int kPayTableLeft = 608;

// A vertical gradient over the given rect, pale at the top and deep orange at the bottom. Callers
// pass the text's own bounding rect so the gradient spans exactly the letters.
QLinearGradient goldInk(const QRectF& r)
{
    QLinearGradient ink(0, r.top(), 0, r.bottom());
    ink.setColorAt(0, QColor(255, 250, 205));
    ink.setColorAt(0.5, QColor(255, 210, 55));
    ink.setColorAt(1, QColor(215, 135, 0));
    return ink;
}

// A white playing card with a big letter or suit sign in its upper left
// part, where it stays in sight when the next card of a fan covers the rest.
void drawMiniCard(QPainter& p, const QRectF& card, const QString& sign, const QColor& ink, qreal radius)
{
    // The pen grows with the card at width/40 but never thins below 0.8. For example, the 48-pixel
    // icon's 18.24-wide cards stay at 0.8.
    p.setPen(QPen(QColor(40, 40, 40), std::max(0.8, card.width() / 40)));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(card, radius, radius);
    const QFont font = cArtText::font(cArtText::Face::SansBold, card.height() * 0.5);
    // The sign is centred in the upper left 62% by 55% of the card.
    const QRectF corner(card.left(), card.top(), card.width() * 0.62, card.height() * 0.55);
    cArtText::draw(p, cArtText::centred(sign, font, corner), ink);
}

}  // namespace

QImage cWindowArtist::background(int scale)
{
    QImage image = drawing::canvas({kWindowWidth, kWindowHeight}, scale, kFelt);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A thin gold line rounds off the playing area above the panel.
    p.setPen(QPen(QColor(255, 210, 60, 110), 2));
    p.setBrush(Qt::NoBrush);
    // The frame ends 10 pixels before the pay table (6 + 592 = 598) and 8 above the panel (6 + 378
    // = 384).
    p.drawRoundedRect(QRectF(6, 6, kPayTableLeft - 16, kPanelTop - 14), 18, 18);

    // The product name as the title.
    const QFont titleFont = cArtText::font(cArtText::Face::SerifBoldItalic, 50);
    const QPainterPath title = cArtText::leftAt(QStringLiteral("Quintara"), titleFont, 22, 60);
    cArtText::draw(p, title, goldInk(title.boundingRect()), QPen(QColor(60, 25, 0), 2.5), QPointF(3, 3),
                   QColor(0, 0, 0, 120));
    const QFont tagFont = cArtText::font(cArtText::Face::SansBold, 14);
    // Placed 16 pixels past the title's ink, so it follows the title whatever width the font gives
    // it.
    const QPainterPath tag = cArtText::leftAt(QStringLiteral("VIDEO POKER"), tagFont, title.boundingRect().right() + 16, 58);
    cArtText::draw(p, tag, QColor(230, 240, 220), Qt::NoPen, QPointF(1, 1));

    // CHOOSE A GAME over the selector row, with a double arrow pointing down.
    const QFont chooseFont = cArtText::font(cArtText::Face::SansBold, 17);
    // A 24-pixel band from y 82 to 106, ending 6 pixels above the selector row.
    const QRectF chooseBox(kSelectorRowLeft, kSelectorRowTop - 30, kSelectorRowRight - kSelectorRowLeft, 24);
    const QPainterPath choose = cArtText::centred(QStringLiteral("CHOOSE A GAME"), chooseFont, chooseBox);
    cArtText::draw(p, choose, QColor(255, 255, 255), Qt::NoPen, QPointF(1.5, 1.5));
    const QFont arrowFont = cArtText::font(cArtText::Face::SansBold, 26);
    const QString arrow = QStringLiteral("\u21D3");
    const QRectF ink = choose.boundingRect();
    // One arrow sits 24 pixels left of the caption's ink and one 24 pixels right, each centred in
    // a 30-pixel box.
    for (const qreal x : {ink.left() - 24, ink.right() + 24}) {
        const QPainterPath a = cArtText::centred(arrow, arrowFont, QRectF(x - 15, chooseBox.top() + 1, 30, chooseBox.height()));
        cArtText::draw(p, a, kGold, QPen(QColor(60, 30, 0), 1), QPointF(1.5, 1.5));
    }

    // The four suits under the pay table.
    const QFont suitFont = cArtText::font(cArtText::Face::SansBold, 30);
    const std::array<QString, 4> suits{QStringLiteral("\u2660"), QStringLiteral("\u2665"), QStringLiteral("\u2666"),
                                       QStringLiteral("\u2663")};
    for (std::size_t i = 0; i < suits.size(); ++i) {
        // Four 44-pixel boxes from x 622 to 798 and y 326 to 370, which stays above the panel at
        // 392.
        const QRectF box(kPayTableLeft + 14 + 44.0 * qreal(i), 326, 44, 44);
        // Spades and clubs black, hearts and diamonds red, as on the cards.
        const bool red = suits[i] == QStringLiteral("\u2665") || suits[i] == QStringLiteral("\u2666");
        const QColor ink = red ? QColor(215, 20, 20) : QColor(15, 15, 15);
        cArtText::draw(p, cArtText::centred(suits[i], suitFont, box), ink, QPen(QColor(255, 210, 60), 1.2),
                       QPointF(2, 2), QColor(0, 0, 0, 90));
    }

    // The black panel along the bottom, with the captions of the three numbers.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    // The panel covers the bottom 74 pixels, from y 392 to 466, and the gold line below runs along
    // its top at 393.
    p.drawRect(QRectF(0, kPanelTop, kWindowWidth, kWindowHeight - kPanelTop));
    p.setPen(QPen(kGold, 2));
    p.drawLine(QPointF(0, kPanelTop + 1), QPointF(kWindowWidth, kPanelTop + 1));
    const QFont captionFont = cArtText::font(cArtText::Face::SansBold, 12);
    const std::array<QString, 3> captions{QStringLiteral("BET:"), QStringLiteral("LAST WIN:"), QStringLiteral("BALANCE:")};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // Centres the caption on its number label. The label's middle (400 + 6.5 for BET) plus
        // half a capital H's height gives the baseline that puts the middle of the capitals on
        // that line.
        const qreal baseline = kNumberLabelY[i] + kNumberLabelHeight / 2.0 +
                               cArtText::path(QStringLiteral("H"), captionFont).boundingRect().height() / 2;
        // Right-aligned 7 pixels short of the labels' x, so each caption ends just before its
        // number.
        cArtText::draw(p, cArtText::rightAt(captions[i], captionFont, kNumberLabelX - 7, baseline), kGold);
    }
    return image;
}

QImage cWindowArtist::holdMarker(int scale)
{
    QImage image = drawing::canvas({82, 30}, scale, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient yellow(0, 0, 0, 30);
    yellow.setColorAt(0, QColor(255, 245, 120));
    yellow.setColorAt(1, QColor(250, 200, 0));
    p.fillRect(QRectF(0, 0, 82, 30), yellow);
    p.setPen(QPen(QColor(150, 90, 0), 2));
    p.setBrush(Qt::NoBrush);
    // Inset by 1 so the 2-pixel border lies wholly inside the 82 x 30 picture.
    p.drawRect(QRectF(1, 1, 80, 28));
    const QFont font = cArtText::font(cArtText::Face::SansBold, 19);
    cArtText::draw(p, cArtText::centred(QStringLiteral("HOLD"), font, QRectF(0, 0, 82, 30)), QColor(20, 20, 20));
    return image;
}

QImage cWindowArtist::icon(int size) const
{
    // Drawn at the pixel size asked for, with no layout scale.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;

    // A felt tile with a gold rim ...
    const QRectF tile(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    // The gradient's radius is 70% of the tile's width, so the tile's corners stay short of the
    // darkest colour.
    QRadialGradient felt(tile.center(), tile.width() * 0.7);
    felt.setColorAt(0, QColor(20, 130, 40));
    felt.setColorAt(1, QColor(0, 60, 8));
    p.setPen(QPen(kGold, s * 0.045));
    p.setBrush(felt);
    p.drawRoundedRect(tile, s * 0.18, s * 0.18);

    // ... holding a fan of three cards.
    const QSizeF card(s * 0.38, s * 0.53);
    // Each card's top sits 0.78 of the size above this pivot, and the card is rotated about it by
    // -22, 0 and 22 degrees. At size 48 the pivot is (22.56, 47.04) and the tops are at y 9.6.
    // Later cards cover earlier ones, which is why each sign is in the upper left.
    const QPointF pivot(s * 0.47, s * 0.98);
    const std::array<qreal, 3> angles{-22, 0, 22};
    const std::array<QString, 3> signs{QStringLiteral("\u2660"), QStringLiteral("\u2665"), QStringLiteral("Q")};
    const std::array<QColor, 3> inks{QColor(0, 0, 0), QColor(210, 0, 0), QColor(210, 0, 0)};
    for (std::size_t i = 0; i < 3; ++i) {
        // save and restore undo each card's translate and rotate before the next card.
        p.save();
        p.translate(pivot);
        p.rotate(angles[i]);
        drawMiniCard(p, QRectF(-card.width() / 2, -s * 0.78, card.width(), card.height()), signs[i], inks[i],
                     s * 0.05);
        p.restore();
    }
    return image;
}

QImage cWindowArtist::aboutIcon(int scale)
{
    // A red casino chip with a gold Q.
    constexpr int size = 48;
    QImage image = drawing::canvas({size, size}, scale, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    p.setPen(QPen(QColor(60, 0, 0), 1.2));
    p.setBrush(QColor(200, 20, 25));
    // A radius of 22.5 leaves 1.5 pixels around the chip inside the 48-pixel canvas.
    p.drawEllipse(c, 22.5, 22.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 45.0);
        // Eight white spots, one every 45 degrees, each 6 wide and running from radius 22 in to
        // 15.
        p.drawRect(QRectF(-3, -22, 6, 7));
        p.restore();
    }
    p.setPen(QPen(QColor(255, 255, 255), 1.2, Qt::DashLine));
    p.setBrush(QColor(160, 10, 20));
    p.drawEllipse(c, 14, 14);
    const QFont font = cArtText::font(cArtText::Face::SerifBold, 22);
    // The Q is centred over the whole canvas, and so on the chip's centre.
    const QPainterPath q = cArtText::centred(QStringLiteral("Q"), font, QRectF(0, 0, size, size));
    cArtText::draw(p, q, goldInk(q.boundingRect()), QPen(QColor(60, 20, 0), 1));
    return image;
}

QImage cWindowArtist::aboutLogo(int scale) const
{
    constexpr int width = 177;
    constexpr int height = 193;
    QImage image = drawing::canvas({width, height}, scale, kAboutPink);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    // A round felt table ...
    const QRectF table(6, 6, width - 12, width - 12);
    QRadialGradient felt(table.center(), table.width() / 2);
    felt.setColorAt(0, QColor(20, 130, 40));
    felt.setColorAt(1, QColor(0, 70, 10));
    p.setPen(QPen(kGold, 4));
    p.setBrush(felt);
    p.drawEllipse(table);

    // ... with a royal flush fanned out on it ...
    const std::array<const char*, 5> royal{"heart_10", "heart_jack", "heart_queen", "heart_king", "heart_1"};
    const QSize card(44, 64);
    const QPointF pivot(width / 2.0, 150);
    for (std::size_t i = 0; i < royal.size(); ++i) {
        // Each face is fetched at twice the 44 x 64 drawing size and at the picture's scale, then
        // drawn down into that rect with the smooth transform set above.
        const QImage face = m_cards.element(QLatin1String(royal[i]), card * 2, QColor(0, 0, 0, 0), scale);
        p.save();
        p.translate(pivot);
        // Angles are -32, -16, 0, 16 and 32 degrees about (88.5, 150). Before rotating, the cards
        // run from y 38 to 102.
        p.rotate(-32 + 16.0 * qreal(i));
        p.drawImage(QRectF(-card.width() / 2.0, -112, card.width(), card.height()), face);
        p.restore();
    }

    // ... and the name across the bottom.
    const QFont font = cArtText::font(cArtText::Face::SerifBold, 27);
    // The band from y 150 to 184 lies below the unrotated cards' bottoms at y 102.
    const QPainterPath name = cArtText::centred(QStringLiteral("QUINTARA"), font, QRectF(0, 150, width, 34));
    cArtText::draw(p, name, goldInk(name.boundingRect()), QPen(QColor(70, 20, 0), 2.5), QPointF(2, 2));
    return image;
}
