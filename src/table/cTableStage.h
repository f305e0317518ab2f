#pragma once

#include "table/cPlayCycle.h"

#include <cstdint>
#include <functional>
#include <string_view>

class QWidget;
class cRevealPause;
class cStoredValues;
class cTableDisplay;
class cTableInterface;

// The play table as the stage of its play cycle: the cards and the banner on
// its display, the reveal at its pace, its sounds, its messages over the
// window, and its news announced by its cTableInterface.
class cTableStage : public cPlayCycle::Stage {
public:
    // What the stage has the window do.
    struct Window {
        std::function<void(std::string_view category)> sound;
        std::function<void()> refreshPayTable;
        std::function<void()> resetBalance;  // the Reset Balance command
    };

    cTableStage(QWidget& window, cTableDisplay& display, cRevealPause& reveal, const cStoredValues& stored,
                Window commands);

    void setAnnouncer(cTableInterface* announcer) { m_announcer = announcer; }
    // The pace: the pause after a card is twice the speed.
    std::int16_t speed() const { return m_speed; }
    void setSpeed(std::int16_t speed) { m_speed = speed; }
    // The window closes: the reveal finishes without further pauses.
    void close();

    void showBetPlaced(bool first) override;
    void showPayTable() override { m_commands.refreshPayTable(); }
    void askForFunds() override;
    void hideResult() override;
    void showDealBegun() override;
    void showCard(int position) override;
    int cardPause() const override { return 2 * m_speed; }
    void wait(int ms) override;
    void showHoldMark(int position) override;
    void showResult(std::string_view handName, std::int32_t win) override;
    void showSettled() override;
    bool closing() const override { return m_closing; }

    void handDealt(const cHandSnapshot& hand) override;
    void holdsChanged(const cHandSnapshot& hand) override;
    void handSettled(const cHandSnapshot& hand) override;
    void dealSettled(const cDealOutcome& outcome, const cHandSnapshot& hand) override;

    std::int16_t soundLevel() const override;
    void playSound(std::string_view category) override;
    void tellPaidBeyond(std::string_view what, std::int32_t win, std::int32_t paidBeyond) override;
    void tellFailure(const std::exception& failure) override;

private:
    QWidget& m_window;
    cTableDisplay& m_display;
    cRevealPause& m_reveal;
    const cStoredValues& m_stored;
    Window m_commands;
    cTableInterface* m_announcer = nullptr;
    std::int16_t m_speed = 0;
    bool m_closing = false;
};
