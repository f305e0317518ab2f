#pragma once

#include "cards/Random.h"
#include "payouts/cGame.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// One deal played on 1, 3, 5 or 10 hands of one game.
//
// The five cards are dealt once from the game's cards (deck positions
// 0..lastCardIndex). The player holds on that deal; at the draw every hand
// keeps the held cards in their places and replaces the others from its own
// copy of the cards not dealt, so the hands draw independently of each other
// and no hand can draw a card of the deal. Each hand is named and paid by the
// game; the bet is per hand, so the deal costs hands x bet.
//
// With one hand this is the single hand: a replacement is never a card of
// the deal, nor a second copy of another replacement.
//
// Wins are 32-bit: ten hands of a royal flush at five credits are more than
// a 16-bit balance holds, and what to do with that is the settlement's
// matter (CreditSettlement.h), not the deal's.
class cMultiHandDeal {
public:
    using Cards = std::array<std::int16_t, 5>;  // deck positions in screen order

    // What one hand ends the deal with.
    struct HandResult {
        Cards cards{};               // the held cards where they were, the replacements in the other places
        std::string_view handName;   // the game's name of the hand; empty for a hand that pays nothing
        std::int32_t win = 0;        // pay per credit x bet
    };

    enum class Phase {
        Ready,  // nothing dealt yet
        Dealt,  // five cards dealt, holds may change
        Drawn,  // every hand drawn, named and paid
    };

    // The hand counts a deal can be played on.
    static constexpr std::array<int, 4> kHandCounts{1, 3, 5, 10};
    static bool isHandCount(int hands);

    // Throws std::invalid_argument for a hand count outside kHandCounts or a
    // bet outside 1..5.
    cMultiHandDeal(cGame game, int hands, std::int16_t bet);

    const cGame& game() const { return m_game; }
    int hands() const { return m_hands; }
    std::int16_t bet() const { return m_bet; }
    // What the deal costs: hands x bet.
    std::int32_t stake() const { return static_cast<std::int32_t>(m_hands) * m_bet; }
    Phase phase() const { return m_phase; }

    // Deals five different cards with draws from source (each call
    // source(n) must return 0..n). Any earlier deal is forgotten; nothing is
    // held.
    void deal(const constants::RandomSource& source = constants::randomInt);
    // Takes a known deal instead (a debug deal, a test). Throws
    // std::invalid_argument for a card outside the game's cards or a card
    // given twice.
    void placeDeal(const Cards& cards);
    // The five cards dealt, in screen order.
    const Cards& dealt() const { return m_dealt; }

    // Holds. Only between the deal and the draw: throws std::logic_error
    // otherwise, and std::out_of_range for a position outside 0..4.
    void setHeld(const std::array<bool, 5>& held);
    void toggleHold(int position);
    const std::array<bool, 5>& held() const { return m_held; }

    // Draws every hand, names it and pays it. Throws std::logic_error unless
    // cards have been dealt and not yet drawn.
    void draw(const constants::RandomSource& source = constants::randomInt);

    // After the draw: one result per hand, the first being the hand the deal
    // was shown in; and what they win together.
    std::span<const HandResult> results() const { return m_results; }
    std::int32_t totalWin() const { return m_totalWin; }

    // The cards each hand draws from: the game's cards without the five
    // dealt, ascending (47, 48 or 49 of them).
    std::vector<std::int16_t> remainder() const;

private:
    HandResult playHand(const constants::RandomSource& source, std::span<const std::int16_t> remainder) const;
    void requirePhase(Phase phase, const char* what) const;

    cGame m_game;
    int m_hands;
    std::int16_t m_bet;
    Phase m_phase = Phase::Ready;
    Cards m_dealt{-1, -1, -1, -1, -1};
    std::array<bool, 5> m_held{};
    std::vector<HandResult> m_results;
    std::int32_t m_totalWin = 0;
};
