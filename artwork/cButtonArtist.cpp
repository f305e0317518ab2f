#include "cButtonArtist.h"

#include "drawing/Canvas.h"
#include "drawing/cArtText.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The selector row lies on the felt, the hold buttons under the cards.
const QColor kFelt(0, 76, 7);
const QColor kGold(255, 204, 0);
constexpr qreal kSelectorTextWidth = 59;
constexpr qreal kRadius = 6;

}  // namespace

QImage cButtonArtist::bevelled(QSize size, const QColor& face, const QColor& surround, State state, int scale,
                               bool lit)
{
    QImage image = drawing::canvas(size, scale, surround);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF outer(0.5, 0.5, size.width() - 1, size.height() - 1);
    // A dark rim all round, then the face with a light top edge and a dark
    // bottom edge when raised; pressed, the light and shade swap and the face
    // darkens, as if pushed into the table.
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.setBrush(QColor(10, 10, 10));
    p.drawRoundedRect(outer, kRadius, kRadius);

    const bool down = state == State::Down;
    const QRectF bevel = outer.adjusted(1, 1, -1, -1);
    QLinearGradient edge(bevel.topLeft(), bevel.bottomLeft());
    const QColor light = face.lighter(down ? 70 : 175);
    const QColor shade = face.darker(down ? 110 : 260);
    edge.setColorAt(0, down ? shade : light);
    edge.setColorAt(1, down ? light : shade);
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    p.drawRoundedRect(bevel, kRadius - 1, kRadius - 1);

    const QRectF top = bevel.adjusted(2, 2, -2, -2);
    QLinearGradient body(top.topLeft(), top.bottomLeft());
    if (lit && down) {
        // Sunk in, with a light behind the face: brightest across the middle.
        body.setColorAt(0, face.darker(115));
        body.setColorAt(0.5, face.lighter(135));
        body.setColorAt(1, face);
    } else {
        const QColor base = down ? face.darker(135) : face;
        body.setColorAt(0, base.lighter(down ? 100 : 125));
        body.setColorAt(0.5, base);
        body.setColorAt(1, base.darker(down ? 100 : 120));
    }
    p.setBrush(body);
    p.drawRoundedRect(top, kRadius - 2, kRadius - 2);
    return image;
}

QList<QString> cButtonArtist::selectorLines(const QString& gameName, qreal pixelSize)
{
    const QFont font = cArtText::font(cArtText::Face::CondensedBold, pixelSize);
    const QStringList words = gameName.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<QString> lines;
    for (const QString& word : words) {
        if (!lines.isEmpty()) {
            const QString joined = lines.last() + QLatin1Char(' ') + word;
            if (cArtText::path(joined, font).boundingRect().width() <= kSelectorTextWidth) {
                lines.last() = joined;
                continue;
            }
        }
        lines.append(word);
    }
    return lines;
}

QImage cButtonArtist::selector(const QString& gameName, const QColor& face, State state, int scale)
{
    // The pressed picture is also the chosen game's: pushed in, but lit from
    // within and framed in gold, so the game being played reads at a glance
    // beside the raised ones.
    const bool chosen = state == State::Down;
    QImage image = bevelled({kSelectorWidth, kSelectorHeight}, face, kFelt, state, scale, true);
    QPainter p(&image);
    if (chosen) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kGold, 2.5));
        p.drawRoundedRect(QRectF(1.25, 1.25, kSelectorWidth - 2.5, kSelectorHeight - 2.5), kRadius, kRadius);
        p.setPen(QPen(QColor(255, 250, 215, 190), 1));
        p.drawRoundedRect(QRectF(3, 3, kSelectorWidth - 6, kSelectorHeight - 6), kRadius - 2, kRadius - 2);
        p.setRenderHint(QPainter::Antialiasing, false);
    }

    // Two lines at a large size when the name allows, three smaller otherwise.
    qreal size = 13;
    QList<QString> lines = selectorLines(gameName, size);
    if (lines.size() > 2) {
        size = 11;
        lines = selectorLines(gameName, size);
    }
    const qreal lineHeight = size * 1.12;
    const qreal shift = state == State::Down ? 1 : 0;
    const qreal top = (kSelectorHeight - lineHeight * lines.size()) / 2 + shift;
    // One size for all lines of a selector, the largest at which each fits.
    qreal lineSize = size;
    for (const QString& line : lines)
        lineSize = std::min(lineSize, cArtText::fittingSize(line, cArtText::Face::CondensedBold, size, kSelectorTextWidth));
    const QFont font = cArtText::font(cArtText::Face::CondensedBold, lineSize);
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF box(shift, top + i * lineHeight, kSelectorWidth, lineHeight);
        const QColor ink(255, 255, 255);
        cArtText::draw(p, cArtText::centred(lines[i], font, box), ink, QPen(QColor(0, 0, 0, 160), 1.6),
                       QPointF(0.8, 0.8));
    }
    return image;
}

QImage cButtonArtist::holdButton(State state, int scale)
{
    const QColor face = state == State::Disabled ? QColor(120, 120, 120) : QColor(240, 190, 20);
    QImage image = bevelled({kHoldWidth, kHoldHeight}, face, kFelt, state, scale);
    QPainter p(&image);
    const qreal shift = state == State::Down ? 1 : 0;
    const QFont font = cArtText::font(cArtText::Face::SansBold, 15);
    const QRectF box(shift, shift, kHoldWidth, kHoldHeight);
    const QPainterPath text = cArtText::centred(QStringLiteral("HOLD"), font, box);
    if (state == State::Disabled)
        cArtText::draw(p, text, QColor(165, 165, 165), Qt::NoPen, QPointF(1, 1), QColor(90, 90, 90));
    else
        cArtText::draw(p, text, QColor(120, 0, 0), Qt::NoPen, QPointF(1, 1), QColor(255, 240, 160, 200));
    return image;
}
