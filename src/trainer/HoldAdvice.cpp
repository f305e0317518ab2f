#include "trainer/HoldAdvice.h"

#include "analysis/Analysis.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"

#include <cstdio>

std::optional<HoldAdvice> adviseHold(const cHandSnapshot& hand)
{
    if (!constants::findGame(hand.gameCode))
        return std::nullopt;
    for (std::int16_t card : hand.dealt) {
        if (card < 0)
            return std::nullopt;
    }
    const auto values = analysis::holdValues(hand.gameCode, hand.dealt);
    std::uint8_t held = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        if (hand.held[i])
            held = static_cast<std::uint8_t>(held | (1u << i));
    }
    HoldAdvice advice;
    advice.best = values.front().held;
    advice.bestTotal = values.front().total;
    advice.denominator = values.front().denominator;
    for (const analysis::HoldValue& value : values) {
        if (value.held == held)
            advice.playerTotal = value.total;
    }
    return advice;
}

HoldFigures holdFigures(const HoldAdvice& advice, std::int16_t bet)
{
    const long double credits = bet > 0 ? bet : 1;
    const auto figure = [&](std::int64_t total, int decimals) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*Lf", decimals,
                      credits * static_cast<long double>(total) / static_cast<long double>(advice.denominator));
        return std::string(text);
    };
    HoldFigures figures;
    for (int decimals = 2; decimals <= 4; ++decimals) {
        figures = {figure(advice.bestTotal, decimals), figure(advice.playerTotal, decimals)};
        if (advice.bestTotal == advice.playerTotal || figures.best != figures.player)
            break;
    }
    return figures;
}

std::string cardLabel(std::int16_t deckIndex)
{
    const cCard& card = constants::cardAt(deckIndex);
    if (card.getSuit() == cCard::kJokerSuit)
        return "Joker";
    std::string label;
    switch (card.getValue()) {
    case cCard::kAce: label = "A"; break;
    case 11: label = "J"; break;
    case 12: label = "Q"; break;
    case cCard::kKing: label = "K"; break;
    case cCard::kWildValue: label = "2"; break;  // a wild deuce
    default: label = std::to_string(card.getValue()); break;
    }
    static constexpr const char* kSuits[] = {"", "\u2660", "\u2665", "\u2666", "\u2663"};
    if (card.getSuit() >= 1 && card.getSuit() <= 4)
        label += kSuits[card.getSuit()];
    return label;
}

std::string holdLabel(const cHandSnapshot& hand, std::uint8_t held)
{
    std::string label;
    for (std::size_t i = 0; i < 5; ++i) {
        if (held & (1u << i)) {
            if (!label.empty())
                label += ' ';
            label += cardLabel(hand.dealt[i]);
        }
    }
    return label.empty() ? "no card" : label;
}
