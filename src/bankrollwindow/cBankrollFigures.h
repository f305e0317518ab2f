#pragma once

#include "bankroll/Bankroll.h"
#include "payouts/cGame.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

// What the Bankroll window shows, worked out in one go off the user
// interface's thread: for a game played perfectly on some hands per deal,
// with a cash-back rate, a bankroll and a trip of some deals, the lifetime
// and trip risk of ruin, the risk's course deal by deal, the bankrolls for
// a few risks and how a session as long as the trip ends. Everything in
// bets (one bet: what one hand stakes).
namespace bankrollwindow {

// The risks whose bankrolls the window lists: 1, 5 and 50 %.
inline constexpr std::array<double, 3> kRisks{0.01, 0.05, 0.50};

struct cQuestion {
    cGame game;
    int hands = 1;               // hands per deal
    double cashback = 0;         // a rate of every bet: 0.01 for 1 %
    double bankroll = 0;         // bets
    std::int64_t deals = 1;      // the trip's deals, and the session's

    bool operator==(const cQuestion&) const = default;
};

struct cAnswer {
    cQuestion question;
    double returnRate = 0;       // per hand, cash-back aside
    bankroll::LifetimeRuin lifetime;
    bankroll::TripRuin trip;     // ruinedBy: the course, deal by deal
    // The least bankroll in bets for each of kRisks: in a lifetime (none
    // when ruin is certain) and within the trip.
    std::array<std::optional<std::int64_t>, kRisks.size()> lifetimeBankroll;
    std::array<std::int64_t, kRisks.size()> tripBankroll{};
    bankroll::SessionOutcome session;
};

// Throws analysis::cCancelled when cancel is raised; progress goes from 0
// to 1 over the whole.
cAnswer workOut(const cQuestion& question, const std::atomic<bool>* cancel = nullptr,
                const bankroll::Progress& progress = {});

}  // namespace bankrollwindow
