#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class cCashier;
class cHandEvaluator;
class cPayTablesOnShow;
class cPlayState;
class cStoredValues;
class cTableDisplay;
class frmSoundManager;
struct cTableControls;

// The table's start-up and what it makes: the sound manager, the designed
// evaluator and cashier, the deck, the pictures of the buttons and cards,
// the first game (Jacks or Better) and its pay table, the stored balance and
// sound level, the start-up sound and the pace. A failure ends it where it
// happens: the table then offers what the completed steps set up, with a
// balance of 1000 unless the stored balance had been read.
class cTableStartup {
public:
    // The parts of the table the start-up sets up.
    struct Table {
        QWidget& window;
        const cTableControls& controls;
        cTableDisplay& display;
        cPayTablesOnShow& payTables;
        cPlayState& state;
        cStoredValues& stored;
        // The Speed command, pressed twice at the end.
        std::function<void()> nextSpeed;
    };

    cTableStartup();
    ~cTableStartup();

    // Runs the start-up over table, then tells the player once the table
    // is up when the settings file was repaired on the way.
    void run(const Table& table);

    // Why the start-up stopped; empty when it completed.
    const QString& failure() const { return m_failure; }
    // Whether what play needs was made: the evaluator, the deck, the
    // cashier (the card pictures are the display's).
    bool madeForPlay() const { return m_evaluator && m_deckBuilt && m_cashier; }
    bool deckBuilt() const { return m_deckBuilt; }
    // Null when the start-up stopped before it was made.
    frmSoundManager* soundManager() const { return m_sound.get(); }

private:
    void runSteps(const Table& table);

    std::unique_ptr<frmSoundManager> m_sound;
    std::unique_ptr<cHandEvaluator> m_evaluator;
    std::unique_ptr<cCashier> m_cashier;
    bool m_deckBuilt = false;
    QString m_failure;
};
