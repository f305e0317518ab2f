#pragma once

#include "snapshots/cHandSnapshot.h"

#include <QObject>

#include <cstdint>
#include <functional>

class cTableInterface;

// Plays the table from the keyboard: keys 1 to 5 hold or release cards 1 to
// 5 while a hand is dealt, Enter (either one) presses Deal/Draw while it is
// enabled and, once a hand is settled, bets that hand's bet again and deals
// as a machine's Deal button does, and H asks for a hint. The keys reach the
// table also from the sound-level list, which then gives the focus back to
// the table (so a level picked there counts first), and from a tool window
// of the table (the Strategy window), which keeps the focus. Keys typed in a
// dialog, or with Ctrl, Alt or Meta, go where they always went, so the
// design's access keys keep working.
class cKeyboardPlay : public QObject {
    Q_OBJECT
public:
    // hint is called for H and answers whether it could give one.
    cKeyboardPlay(cTableInterface& table, std::function<bool()> hint, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Enter after a settled hand: the same bet again and a deal, when the
    // balance holds it. Answers whether it did.
    bool betAgainAndDeal();

    cTableInterface& m_table;
    std::function<bool()> m_hint;
    std::int16_t m_lastBet = 0;  // the bet of the last settled hand
};
