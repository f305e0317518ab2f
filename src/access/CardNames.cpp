#include "access/CardNames.h"

#include "cards/cCard.h"

#include <array>

namespace accessibility {

namespace {

QString valueName(std::int16_t value)
{
    static const std::array<const char*, 14> names{"",     "ace",  "two", "three", "four",  "five",  "six",
                                                   "seven", "eight", "nine", "ten",   "jack", "queen", "king"};
    if (value >= 1 && value <= 13)
        return QLatin1String(names[static_cast<std::size_t>(value)]);
    return QStringLiteral("card %1").arg(value);
}

QString suitName(std::int16_t suit)
{
    switch (suit) {
    case 1: return QStringLiteral("spades");
    case 2: return QStringLiteral("hearts");
    case 3: return QStringLiteral("diamonds");
    case 4: return QStringLiteral("clubs");
    default: return QStringLiteral("suit %1").arg(suit);
    }
}

}  // namespace

QString cardName(const cCard& card)
{
    if (card.getSuit() == cCard::kJokerSuit)
        return card.getValue() == cCard::kFirstJoker ? QStringLiteral("red joker") : QStringLiteral("black joker");
    if (card.getValue() == cCard::kWildValue)
        return valueName(cCard::kDeuce) + QStringLiteral(" of ") + suitName(card.getSuit()) + QStringLiteral(", wild");
    return valueName(card.getValue()) + QStringLiteral(" of ") + suitName(card.getSuit());
}

QString credits(int amount)
{
    return amount == 1 ? QStringLiteral("1 credit") : QStringLiteral("%1 credits").arg(amount);
}

}  // namespace accessibility
