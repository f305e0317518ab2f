#pragma once

#include "cards/cCard.h"
#include "multihand/CreditSettlement.h"
#include "payouts/cGame.h"
#include "snapshots/cHandSnapshot.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The state of play of the table without any widget: the game in play, the
// balance, the bet, the hand with the discards, the holds and the phase, with the rules that
// change them, and what the table has on show of them (the bet and the last
// win in the number panel, the cards face up, the held marks, the result).
// The main window shows this state and asks it what to enable.
class cPlayState {
public:
    // Entries 0..4 are the five cards, entry 5 + i the card discarded from
    // position i at the draw; -1 is empty. Entries 0..4 are in screen order,
    // as shownCards() has them.
    using Hand = std::array<std::int16_t, 10>;
    // Five deck positions, left to right as on the screen.
    using Cards = std::array<std::int16_t, 5>;

    enum class Phase {
        Ready,    // no bet, no hand out
        Betting,  // 1..4 credits staked, not dealt yet
        Dealt,    // a hand is out; the next Deal draws
    };

    // Which controls a phase enables.
    struct Controls {
        bool betOne;
        bool maxBet;
        bool deal;
        bool cashOut;
        bool gameSelectors;
        bool holdButtons;

        bool operator==(const Controls&) const = default;
    };

    // A card face up at a place: its deck position and the face it was
    // turned up with (a deuce is wild in the deuces games).
    struct Face {
        std::int16_t position = -1;
        cCard card;
    };

    static constexpr std::int16_t kMaxBet = 5;
    static constexpr std::int16_t kEmpty = -1;

    // The designed Jacks or Better until another game is chosen.
    cPlayState();

    // The game in play, as a value: the rules its hands are dealt and named
    // by and the pay table they are paid from, from the player's choice of
    // game and table. It changes between hands.
    const cGame& game() const { return m_game; }
    void setGame(const cGame& game) { m_game = game; }
    // The designed game whose selector is down for the game in play: the
    // game itself, or the base game of a family played at its selector. The
    // choice of pay table is kept per selector.
    std::int32_t selectorCode() const;
    // Between hands: no hand is out (a stake may be on the bet already). The
    // game and its pay table change only then; the table and the features
    // that offer the choice ask this.
    bool betweenHands() const { return !m_dealt; }

    std::int16_t credits() const { return m_credits; }
    void setCredits(std::int16_t credits) { m_credits = credits; }
    std::int16_t bet() const { return m_bet; }
    bool dealt() const { return m_dealt; }
    bool canHold() const { return m_canHold; }
    Phase phase() const;
    static Controls controlsFor(Phase phase);

    const Hand& hand() const { return m_hand; }
    Hand& hand() { return m_hand; }
    // True when the card at position i (0..4) is replaced at the draw.
    bool discard(int position) const { return m_discard[static_cast<std::size_t>(position)]; }
    // The cards on the screen, left to right: the deal, then the hand after
    // the draw, whatever the evaluation does to hand().
    const Cards& shownCards() const { return m_shown; }
    // The five cards as they were dealt, before any draw.
    const Cards& dealtCards() const { return m_dealtCards; }
    // Which positions are held: set by toggleHold, kept after the draw until
    // the next hand.
    std::array<bool, 5> held() const;

    // How many hands a deal is played on (1, 3, 5 or 10). The bet is per
    // hand: each credit of it takes handsPerDeal credits from the balance.
    // It changes only between hands (Ready); the answer says whether it did.
    int handsPerDeal() const { return m_handsPerDeal; }
    bool setHandsPerDeal(int hands);
    // What the hand or deal being played costs: bet x handsPerDeal.
    std::int32_t stake() const { return static_cast<std::int32_t>(m_bet) * m_handsPerDeal; }

    // Bet One: moves one credit per hand from the balance onto the bet.
    // Refuses (and changes nothing) when that would take the balance below
    // its 16-bit floor or the bet is already at its maximum.
    bool betOne();

    // Whether Max Bet tells the player the balance is too low for a bet and
    // offers a reset: a balance of 0 on one hand; on several, a balance of 0
    // or more that cannot pay one credit on every hand.
    bool maxBetNeedsFunds() const;

    // How many Bet One steps a Max Bet takes when the balance cannot pay
    // five credits on every hand: one per credit it can pay on every hand,
    // no more than bring the bet to five, none when the balance is 0 or
    // below.
    int maxBetSteps() const;
    // Whether the balance pays a Max Bet at once (topUpToMaxBet) or in Bet
    // One steps (maxBetSteps).
    bool canTopUpToMaxBet() const { return m_credits >= kMaxBet * m_handsPerDeal; }

    // Max Bet with enough credits: tops the stake up to five per hand.
    void topUpToMaxBet();

    // Empties the hand, marks every position for replacement, clears dealt.
    void resetHand();
    // Starts the deal: an empty hand that is out and may be held.
    void beginDeal();
    // Picks five distinct cards from deck positions 0..lastCardIndex.
    void dealFiveCards(std::int16_t lastCardIndex);
    // Replaces every position still marked for replacement, left to right,
    // with a card not yet used in this hand; the old card goes to 5 + i.
    void replaceDiscards(std::int16_t lastCardIndex);
    // Puts the given cards out as the dealt hand (the debug deal).
    void placeCards(const Cards& cards);
    // The draw made elsewhere (the deal played on several hands): the
    // positions marked for replacement take the cards of drawn there, the
    // old card going to 5 + i; the held positions must be unchanged.
    void placeDraw(const Cards& drawn);

    // Holds or releases the card at position (0..4). Returns whether it
    // changed anything: outside a dealt hand it does not.
    bool toggleHold(int position);

    // Ends the hand or the deal: the win (the total of every hand) joins
    // the balance, the bet goes back to 0 and holds can no longer change;
    // the win is on show as the last win. What the balance cannot hold above
    // 32767 is paid beyond it: the answer says how much, and paidBeyond()
    // keeps it until the next settlement.
    multihand::Settlement settle(std::int32_t win);
    std::int32_t paidBeyond() const { return m_paidBeyond; }

    // The win of the hand or deal just drawn, offered (to a double-up)
    // before it joins the balance; 0 while none is on offer. The settlement
    // ends the offer.
    void offerWin(std::int32_t win) { m_winOnOffer = win; }
    std::int32_t winOnOffer() const { return m_winOnOffer; }

    // What the table shows. The bet on show is the bet of the hand being
    // played, and after the draw the bet of that hand until the next bet (0
    // before the first). The last win is nothing before the first draw.
    std::int16_t shownBet() const { return m_shownBet; }
    std::optional<std::int32_t> lastWin() const { return m_lastWin; }

    // The card places: face down until a card is turned up there.
    const std::optional<Face>& faceAt(int position) const { return m_faces[static_cast<std::size_t>(position)]; }
    // The card of shownCards() at position is on show, as face.
    void turnUp(int position, const cCard& face);
    void turnAllDown();

    // The held mark over a card is on show from the hold that set it until
    // the next bet or deal clears the marks.
    bool holdMarkShown(int position) const { return m_marks[static_cast<std::size_t>(position)]; }
    void clearHoldMarks() { m_marks.fill(false); }

    // The result banner: the hand name it shows and what that hand won;
    // empty while it is hidden.
    const std::string& resultShown() const { return m_result; }
    std::int32_t resultWin() const { return m_resultWin; }
    void showResult(std::string handName, std::int32_t win);
    void hideResult() { m_result.clear(); }

    // The hand as the table announces it to its watchers, played in the game
    // gameCode with bet staked: the deal, the holds, the cards on show and
    // the balance (no result yet).
    cHandSnapshot handSnapshot(std::int32_t gameCode, std::int16_t bet) const;
    // The same in the game in play.
    cHandSnapshot handSnapshot(std::int16_t bet) const { return handSnapshot(m_game.rules.code, bet); }

    // True when one of a[0..n-1] equals card.
    static bool isCardUsed(std::int16_t card, const Hand& a, int n);

    // The Speed command: 100 -> 0 -> 200 -> 100 ...
    static std::int16_t nextSpeed(std::int16_t speed);
    // The Speed button's caption for a pace.
    static std::string_view speedCaption(std::int16_t speed);

    // The sound to ask for after a hand, by the win and the sound level
    // (0..5); the empty text for none. Draws from constants::randomInt.
    static std::string_view resultSound(std::int16_t win, std::int16_t soundLevel);

private:
    std::int16_t pickUnusedCard(std::int16_t lastCardIndex) const;

    cGame m_game;
    std::int16_t m_credits = 0;
    std::int16_t m_bet = 0;
    bool m_dealt = false;
    bool m_canHold = false;
    Hand m_hand;
    Cards m_shown;
    Cards m_dealtCards;
    std::array<bool, 5> m_discard;
    int m_handsPerDeal = 1;
    std::int16_t m_shownBet = 0;
    std::optional<std::int32_t> m_lastWin;
    std::int32_t m_paidBeyond = 0;
    std::int32_t m_winOnOffer = 0;
    std::array<std::optional<Face>, 5> m_faces{};
    std::array<bool, 5> m_marks{};
    std::string m_result;
    std::int32_t m_resultWin = 0;
};
