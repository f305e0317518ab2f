/*
 * Draws a result banner: a felt background, a gold-rimmed red plaque and the hand name in outlined
 * gold lettering. layoutName tries the serif faces from 31 pixels down; banner first tries the
 * room between two stars and, if the name ends up below 27 pixels there, lays it out again across
 * the whole plaque without stars.
 */
#include "drawing/cBannerArtist.h"

#include "drawing/Canvas.h"
#include "drawing/cArtText.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace {

const QColor kFelt(0, 76, 7);
const QColor kGold(255, 210, 60);
const QColor kDeepGold(190, 120, 0);

// Ten points alternating between outer and inner radius, 36 degrees apart and starting straight
// above the centre, make a five-pointed star.
QPainterPath star(QPointF centre, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? outer : inner;
        const qreal a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

constexpr qreal kLargest = 31;
constexpr qreal kSmallest = 14;
constexpr qreal kNarrowest = 0.88;

}  // namespace

QPainterPath cBannerArtist::layoutName(const QString& name, const QRectF& box, qreal& size)
{
    // Sizes run from 31 down to 15; at each size the plain serif is tried before the condensed
    // one.
    for (size = kLargest; size > kSmallest; size -= 1) {
        for (const cArtText::Face face : {cArtText::Face::SerifBold, cArtText::Face::SerifCondensedBold}) {
            const QFont font = cArtText::font(face, size);
            QPainterPath text = cArtText::path(name, font);
            const qreal width = text.boundingRect().width();
            // A face is refused when fitting it would squeeze it below 88 %: in a box 247 wide,
            // ink up to about 280 passes.
            if (width * kNarrowest > box.width())
                continue;
            // The accepted outline is narrowed horizontally only; ink 270 wide in a 247 box is
            // scaled by about 0.91.
            if (width > box.width())
                text = QTransform::fromScale(box.width() / width, 1).map(text);
            return cArtText::centred(text, font, box);
        }
    }
    // When no size above 14 fits, the loop leaves size at 14 and the name is drawn at 14 in the
    // condensed face without narrowing.
    return cArtText::centred(cArtText::path(name, cArtText::font(cArtText::Face::SerifCondensedBold, size)),
                             cArtText::font(cArtText::Face::SerifCondensedBold, size), box);
}

QImage cBannerArtist::banner(const QString& handName, qreal scale)
{
    QImage image = drawing::canvas({kWidth, kHeight}, scale, kFelt);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The plaque: a gold rim around a red field that glows in the middle.
    const QRectF plaque(1, 1, kWidth - 2, kHeight - 2);
    QLinearGradient rim(plaque.topLeft(), plaque.bottomLeft());
    rim.setColorAt(0, QColor(255, 235, 140));
    rim.setColorAt(0.5, kGold);
    rim.setColorAt(1, kDeepGold);
    p.setPen(QPen(QColor(80, 40, 0), 1));
    p.setBrush(rim);
    p.drawRoundedRect(plaque, 12, 12);

    const QRectF field = plaque.adjusted(4, 4, -4, -4);
    QRadialGradient glow(field.center(), field.width() / 2);
    glow.setColorAt(0, QColor(225, 30, 30));
    glow.setColorAt(1, QColor(120, 0, 10));
    p.setPen(QPen(QColor(90, 30, 0), 1));
    p.setBrush(glow);
    p.drawRoundedRect(field, 9, 9);

    // The name, as large as it fits: between two stars when there is room,
    // otherwise across the whole plaque. A long name takes the condensed face
    // and may be narrowed a little before it is made smaller.
    const QRectF betweenStars = field.adjusted(36, 0, -36, 0);
    // The field is 319 wide; the box between the stars keeps 247 of it and the whole box keeps
    // 299.
    const QRectF whole = field.adjusted(10, 0, -10, 0);
    qreal size = 0;
    QPainterPath text = layoutName(handName, betweenStars, size);
    // Stars appear only when the name reaches 27 pixels between them; otherwise size is
    // overwritten by the wider layout.
    const bool stars = size >= 27;
    if (!stars)
        text = layoutName(handName, whole, size);

    p.setPen(QPen(QColor(255, 210, 60, 170), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(field.adjusted(3, 3, -3, -3), 7, 7);
    if (stars) {
        // Star centres sit 17 from the field's edges with radius 11, clear of the name box that
        // starts 36 in.
        for (const qreal x : {field.left() + 17, field.right() - 17}) {
            p.setPen(QPen(QColor(110, 50, 0), 1));
            p.setBrush(kGold);
            p.drawPath(star({x, field.center().y()}, 11, 4.6));
        }
    }
    QLinearGradient ink(0, text.boundingRect().top(), 0, text.boundingRect().bottom());
    ink.setColorAt(0, QColor(255, 250, 200));
    ink.setColorAt(0.55, QColor(255, 215, 60));
    ink.setColorAt(1, QColor(235, 150, 0));
    cArtText::draw(p, text, ink, QPen(QColor(60, 0, 0), 2.2), QPointF(1.5, 1.5), QColor(0, 0, 0, 140));
    return image;
}
