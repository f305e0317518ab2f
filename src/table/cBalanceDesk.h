#pragma once

#include "table/cLeaveGuard.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;
class cPlayState;
class cStoredValues;

// The balance outside play: what the store holds (so that leaving with
// another balance asks first), Cash Out's store, a balance brought back from
// the history, and what the session's end stores when a
// signal or a logout ends the program. Each store is announced as the
// table's balance event; what the player hears of a failure is the caller's.
class cBalanceDesk {
public:
    using Announce = std::function<void(const QString& kind, std::int16_t balance)>;
    cBalanceDesk(cPlayState& state, cStoredValues& stored, Announce announce);

    cLeaveGuard& leave() { return m_leave; }

    // Stores the balance Cash Out keeps (a stake on a hand not dealt goes
    // back) and announces "cash-out". Answers the store's failure; empty
    // when the balance is stored.
    QString cashOut();
    // Stores a balance the table has just taken back from the history and
    // announces "restore" once announceFirst has run. Answers the failure.
    QString restore(std::int16_t balance, const std::function<void()>& announceFirst);
    // Reset Balance: its dialog over window. A balance the player confirms
    // is the table's (read back from the store, or the confirmed number
    // when the store failed), and is announced as "reset" once shown has
    // shown the counters. Nothing when the player did not confirm; else the
    // store's failure, empty when the balance is stored.
    std::optional<QString> reset(QWidget* window, const std::function<void()>& shown);
    // A win is offered to a double-up: "double-up" with the balance it
    // leaves as offered.
    void winOffered();

    // The session ends without a question (a signal, a logout): answers
    // false when it had already begun.
    bool beginSessionEnd();
    // Stores the balance as Cash Out would, without the sound, and
    // announces it as "cash-out" unless the store held it already; again
    // only when a settlement that was under way as the session ended
    // changed it.
    void storeAtSessionEnd();

private:
    cPlayState& m_state;
    cStoredValues& m_stored;
    Announce m_announce;
    cLeaveGuard m_leave;
    bool m_sessionEnding = false;
    std::optional<std::int16_t> m_sessionStored;  // what the session's end stored last
};
