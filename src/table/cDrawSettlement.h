#pragma once

#include "snapshots/cDealOutcome.h"
#include "snapshots/cHandSnapshot.h"

#include <cstdint>
#include <functional>

// A feature that settles the draw in the table's place: the deal played on
// several hands. The table still shows the main hand and pays the total
// into its balance once; the feature draws, names and pays every hand, and
// shows the hands beyond the main one.
class cDrawSettlement {
public:
    virtual ~cDrawSettlement() = default;

    // Whether the feature settles the coming draw; otherwise the table draws
    // its own single hand as it always did.
    virtual bool settlesDraw() const = 0;
    // Draws, names and pays every hand from the hand as dealt and held.
    // hands[0] is the main hand: its held cards are where they were dealt.
    virtual cDealOutcome settle(const cHandSnapshot& held) = 0;
    // Shows the other hands once the main hand is on show; wait(ms) paces
    // the reveal the table's way, cardPause being the pause the table makes
    // after each card it turns up.
    virtual void reveal(const cDealOutcome& outcome, int cardPause, const std::function<void(int)>& wait) = 0;
    // The win the sound of a settled deal follows, as a single hand's win.
    virtual std::int32_t soundWin(const cDealOutcome& outcome) const = 0;
};
