/*
 * Draws card pictures by rendering elements of an SVG deck that the constructor loads once.
 * elementId maps a card to an element id, either a suit prefix joined to a rank name or one of the
 * two joker elements. element then renders that id onto a canvas of the requested size, filled
 * with the surrounding colour. face adds a WILD mark to wild cards that are not jokers. The small
 * variants shrink the full picture, so the mark survives.
 */
#include "cCardArtist.h"

#include "drawing/Canvas.h"
#include "drawing/cArtText.h"
#include "cards/cCard.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <stdexcept>

namespace {

// Around the card's rounded corners the box shows the table's felt.
const QColor kFelt(0, 76, 7);

// Maps suit numbers 1 to 4 to the prefixes of the deck's element ids; any other suit throws
// std::invalid_argument.
QString suitName(std::int16_t suit)
{
    switch (suit) {
    case 1: return QStringLiteral("spade");
    case 2: return QStringLiteral("heart");
    case 3: return QStringLiteral("diamond");
    case 4: return QStringLiteral("club");
    default: throw std::invalid_argument("no card pictures for suit " + std::to_string(suit));
    }
}

// Values 1 to 10 become their digits and 11 to 13 the court names, so suit 2 with value 12 gives
// "heart_queen"; anything outside 1 to 13 throws.
QString rankName(std::int16_t value)
{
    switch (value) {
    case 11: return QStringLiteral("jack");
    case 12: return QStringLiteral("queen");
    case 13: return QStringLiteral("king");
    default:
        if (value >= 1 && value <= 10)
            return QString::number(value);
        throw std::invalid_argument("no card picture for value " + std::to_string(value));
    }
}

}  // namespace

cCardArtist::cCardArtist(const QString& deckFile)
{
    if (!m_deck.load(deckFile))
        throw std::runtime_error("cannot read the card deck " + deckFile.toStdString());
    // A sample of ids (the back, both jokers and two natural faces) is checked, so a deck lacking
    // them is rejected here rather than at the first draw; other ids are checked only when they
    // are drawn.
    for (const char* id : {"back", "joker_red", "joker_black", "spade_1", "club_king"}) {
        if (!m_deck.elementExists(QLatin1String(id)))
            throw std::runtime_error("the card deck has no element " + std::string(id));
    }
}

QString cCardArtist::elementId(const cCard& card)
{
    // Jokers share kJokerSuit and differ by value: kFirstJoker picks the red element and
    // kWildValue the black; any other joker value throws.
    if (card.getSuit() == cCard::kJokerSuit) {
        if (card.getValue() == cCard::kFirstJoker)
            return QStringLiteral("joker_red");
        if (card.getValue() == cCard::kWildValue)
            return QStringLiteral("joker_black");
        throw std::invalid_argument("no joker of value " + std::to_string(card.getValue()));
    }
    // A wild deuce is drawn on the face of the natural one.
    const std::int16_t value = card.getValue() == cCard::kWildValue ? cCard::kDeuce : card.getValue();
    // Because the wild value was swapped for kDeuce above, a wild card shares the natural deuce's
    // element.
    return suitName(card.getSuit()) + QLatin1Char('_') + rankName(value);
}

QImage cCardArtist::element(const QString& id, QSize size, const QColor& surround, int scale) const
{
    // Checked on every call because element accepts any id, not only those the constructor tested.
    if (!m_deck.elementExists(id))
        throw std::runtime_error("the card deck has no element " + id.toStdString());
    // The deck is vector art: at a higher scale it is drawn afresh, never enlarged.
    QImage image = drawing::canvas(size, scale, surround);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The target rectangle is the box's own size, not multiplied by scale; the canvas decides how
    // many pixels that covers.
    m_deck.render(&p, id, QRectF(0, 0, size.width(), size.height()));
    return image;
}

QImage cCardArtist::face(const cCard& card, int scale) const
{
    QImage image = element(elementId(card), {kWidth, kHeight}, kFelt, scale);
    // Only non-joker cards get the mark, because the black joker also has kWildValue but has a
    // picture of its own.
    if (card.getValue() == cCard::kWildValue && card.getSuit() != cCard::kJokerSuit)
        drawWildMark(image);
    return image;
}

QImage cCardArtist::back(int scale) const
{
    return element(QStringLiteral("back"), {kWidth, kHeight}, kFelt, scale);
}

namespace {

QImage reduced(const QImage& full, int scale)
{
    // Shrinks the full picture drawn at the same scale straight to the small box times scale.
    // Ignoring the aspect ratio changes little, because 93x136 and 46x68 are nearly the same
    // shape.
    QImage small = full.scaled(cCardArtist::kSmallWidth * scale, cCardArtist::kSmallHeight * scale,
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Gives the reduced image the same ratio, so it is shown at the small box's logical size.
    small.setDevicePixelRatio(scale);
    return small;
}

}  // namespace

QImage cCardArtist::smallFace(const cCard& card, int scale) const
{
    return reduced(face(card, scale), scale);
}

QImage cCardArtist::smallBack(int scale) const
{
    return reduced(back(scale), scale);
}

void cCardArtist::drawWildMark(QImage& image) const
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), 4, 4);
    // Clipping to the card's rounded outline keeps the frame and the ribbon's overhanging ends off
    // the felt corners.
    p.setClipPath(card);

    // A gold frame just inside the card's edge ...
    QPen frame(QColor(230, 160, 0), 3);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3.5, 3.5, kWidth - 7, kHeight - 7), 5, 5);

    // ... and a red ribbon across the middle reading WILD.
    const QRectF ribbon(0, kHeight / 2.0 - 17, kWidth, 34);
    // The rotation about the ribbon's centre is undone by restore. The rectangle is widened by 20
    // on each side, so its tilted ends still reach the clipped edge.
    p.save();
    p.translate(ribbon.center());
    p.rotate(-18);
    p.translate(-ribbon.center());
    QLinearGradient red(ribbon.topLeft(), ribbon.bottomLeft());
    red.setColorAt(0, QColor(235, 40, 30));
    red.setColorAt(1, QColor(150, 0, 10));
    p.setPen(QPen(QColor(255, 210, 60), 2));
    p.setBrush(red);
    p.drawRect(ribbon.adjusted(-20, 0, 20, 0));
    const QFont font = cArtText::font(cArtText::Face::SansBold, 26);
    cArtText::draw(p, cArtText::centred(QStringLiteral("WILD"), font, ribbon), QColor(255, 225, 70),
                   QPen(QColor(90, 0, 0), 2), QPointF(1, 1));
    p.restore();
}
