#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether the last session ended without storing the balance play left it
// with, and which balance that was: the rule behind the question the game
// asks at start-up after a kill, a crash or a power cut.
//
// The history is the record. Play leaves a balance in it at three moments:
// a settled hand or deal ("hand"), a hand or deal dealt, its stake spent
// ("deal"), and a win offered to a double-up ("double-up", the balance with
// that win). After the latest of these, an event that stored the balance or
// that the player chose settles the matter: "cash-out" (also the session's
// end at logout or on a signal), "reset", "quit-without-saving", "restore"
// and "restore-declined". A "start" stores nothing and does not count; a
// bet placed but not dealt left no record, so its stake counts as returned.
class cBalanceRecovery {
public:
    // One record of the history: a settled hand or deal (kind "hand"), or
    // an event of that kind, with the balance it carries.
    struct Record {
        std::string kind;
        std::int16_t balance = 0;

        bool operator==(const Record&) const = default;
    };

    static constexpr std::string_view kHand = "hand";
    static constexpr std::string_view kDeal = "deal";
    static constexpr std::string_view kDoubleUp = "double-up";
    static constexpr std::string_view kStart = "start";
    static constexpr std::string_view kCashOut = "cash-out";
    static constexpr std::string_view kReset = "reset";
    static constexpr std::string_view kQuitWithoutSaving = "quit-without-saving";
    static constexpr std::string_view kRestore = "restore";
    static constexpr std::string_view kRestoreDeclined = "restore-declined";

    // Whether a record of kind carries a balance that play left.
    static bool leftByPlay(std::string_view kind);
    // Whether an event of kind stored the balance or records the player's
    // choice about it.
    static bool settles(std::string_view kind);

    // records: the latest records of the history, oldest first: at least the
    // latest record that play left and every event after it (records
    // before those change nothing). stored: the balance the game started
    // with from its store. The balance to offer: the one play left last,
    // when nothing settled it since and it is not the stored one.
    static std::optional<std::int16_t> balanceToRestore(const std::vector<Record>& records, std::int16_t stored);
};
