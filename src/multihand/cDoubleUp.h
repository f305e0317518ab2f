#pragma once

#include "cards/Random.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The double-up after a winning deal: the player risks the win on one card.
//
// Each round deals five different cards from a plain deck of 52 (no jokers,
// deuces count as twos, aces high): the dealer's card face up and four face
// down. The player picks one of the four: higher than the dealer's doubles
// the stake, equal returns it, lower loses it. A lost round ends the
// double-up; otherwise the player may double again, at most five rounds in
// all, or take the stake.
//
// Cards are deck positions 0..51 in the deck's fixed layout.
class cDoubleUp {
public:
    static constexpr int kMaxRounds = 5;

    // The picked card against the dealer's.
    enum class Outcome { Higher, Equal, Lower };

    struct Round {
        std::int32_t stake = 0;                 // what was risked
        std::int16_t dealerCard = -1;
        std::array<std::int16_t, 4> faceDown{};  // the four cards offered, in their places
        int pickedPlace = -1;                   // 0..3
        std::int16_t pickedCard = -1;
        Outcome outcome = Outcome::Lower;
        std::int32_t stakeAfter = 0;            // 2 x stake, stake or 0

        bool operator==(const Round&) const = default;
    };

    enum class Phase {
        Offered,  // the stake may be doubled (when rounds are left) or taken
        Showing,  // the dealer's card is up, the player is to pick
        Lost,     // a round was lost: the stake is 0 and the double-up is over
        Taken,    // the player took the stake
    };

    // Throws std::invalid_argument for a win of 0 or less: only a win can be
    // doubled.
    explicit cDoubleUp(std::int32_t win);

    Phase phase() const { return m_phase; }
    std::int32_t stake() const { return m_stake; }
    // What the player ends with: the stake once taken, 0 once lost.
    bool finished() const { return m_phase == Phase::Lost || m_phase == Phase::Taken; }
    // True while a new round may start: offered, and fewer than five played.
    bool canDouble() const;
    // The rounds played so far, oldest first.
    std::span<const Round> rounds() const { return m_rounds; }

    // Starts a round: deals the dealer's card and the four face down with
    // draws from source. Returns the dealer's card. Throws std::logic_error
    // when canDouble() is false.
    std::int16_t startRound(const constants::RandomSource& source = constants::randomInt);
    // The dealer's card of the round being played; -1 outside a round.
    std::int16_t dealerCard() const { return m_phase == Phase::Showing ? m_current.dealerCard : -1; }

    // The player picks the face-down card at place 0..3; the round is settled
    // and recorded. Throws std::logic_error outside a round and
    // std::out_of_range for another place.
    const Round& pick(int place);

    // Ends the double-up with the stake as it stands; returns it. Throws
    // std::logic_error unless a stake is on offer.
    std::int32_t take();

    // A card's rank for the double-up: 2..13 as the card's value, the ace 14.
    // Throws std::out_of_range for a position outside 0..51.
    static int rank(std::int16_t position);
    static Outcome compare(std::int16_t picked, std::int16_t dealer);

private:
    Phase m_phase = Phase::Offered;
    std::int32_t m_stake;
    Round m_current;
    std::vector<Round> m_rounds;
};
