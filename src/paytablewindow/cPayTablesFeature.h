#pragma once

#include "analysis/RoyalMeter.h"
#include "payouts/cGame.h"
#include "paytables/PlayerTableText.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class QPushButton;
class cTableInterface;

// The pay tables the table plays: a "Pay Tables..." button on the table
// (Alt+P, and key P) that opens the choice of the game's known variants and
// the player's own tables, with their exact returns; the player's own
// tables, kept in the settings store; and each game's choice, remembered
// and given back to the table when the game starts. It reaches the table
// only through cTableInterface.
//
// It also keeps, per selector, the royal meter of the machine the player
// sits at: the table chosen there is played with its royal paying the meter
// at five credits (paytables::withRoyalMeter, the meter rounded down to a
// whole credit per credit), so that the pay table on show, the payment, the
// hint, the trainer, the Strategy window and the history, which all read
// the one game value, follow it. Clearing the meter plays the table as it
// is. The meters and the player's cash-back rate are kept in the settings.
class cPayTablesFeature : public QObject {
    Q_OBJECT
public:
    explicit cPayTablesFeature(cTableInterface& table);
    ~cPayTablesFeature() override;

    cTableInterface& table() const { return m_table; }
    QPushButton* button() const { return cmdPayTables; }

    // The player's own tables as read at the start (and saved since), and a
    // note for each stored entry that was skipped as damaged.
    const std::vector<paytables::PlayerTable>& playerTables() const { return m_playerTables; }
    const QStringList& notes() const { return m_notes; }
    // The player's tables of one game (a designed game or a family).
    std::vector<paytables::PlayerTable> playerTablesOf(std::int32_t gameCode) const;

    // The games a selector's list offers: the designed game of code, then
    // the families played with its deck and wild cards, in catalogue order.
    static std::vector<std::int32_t> gamesAt(std::int32_t code);
    // The name a table of game is listed and stored under at its selector:
    // its own name for the designed game's tables, the family's name before
    // it for a family's ("Double Double Bonus Poker 10/6"), as tables of two
    // families may share a name.
    static QString listedName(std::int32_t game, const QString& name);

    // Plays the table of that name (a variant of the catalogue or a player's
    // table, of the game being played or of a family played at its
    // selector, named as listedName names it) at the selector of the game
    // being played, and remembers the choice. False when there is no such
    // table or a hand is out.
    bool play(const QString& name);
    // Adds a player's table (its name checked already) and stores the list;
    // throws std::runtime_error when the store cannot be written.
    void addPlayerTable(const paytables::PlayerTable& table);

    // The royal meter set at the selector of code, per credit at five
    // credits in tenths of a credit; none for a table played as it is.
    std::optional<analysis::RoyalMeter> royalMeter(std::int32_t code) const;
    // Sets the meter of the selector of the game being played (none clears
    // it), plays the table chosen there at it and stores it. False with a
    // hand out, for a meter above analysis::kMaxRoyalMeter or below 0, or
    // for a table without a royal flush line.
    bool setRoyalMeter(std::optional<analysis::RoyalMeter> meter);
    // The table chosen at the selector of the game being played as it is,
    // without its meter, and its name: what the meter's figures start from.
    cGame tableWithoutMeter() const;
    QString tableWithoutMeterName() const;

    // The player's slot-club cash-back, added to every return shown; 0 until
    // set. Stored at once; false when the store could not be written (the
    // rate holds for this session).
    analysis::CashBack cashBack() const { return m_cashBack; }
    bool setCashBack(analysis::CashBack cashBack);

    // How the player types a meter in: per credit, or the dollars the
    // machine shows with the value of a credit in cents. Kept in the
    // settings for the next time.
    struct MeterUnit {
        bool dollars = false;
        std::int64_t creditCents = 25;
    };
    MeterUnit meterUnit() const { return m_meterUnit; }
    void setMeterUnit(MeterUnit unit);

    // Opens the choice, modal over the table.
    void openChoice();

signals:
    // The choice is about to open (tests answer it from here).
    void choiceOpening(QWidget* dialog);

private:
    // A table found by its listed name at a selector: the game value, the
    // table's own name ("10/6") and its listed name as the list spells it.
    struct Found {
        cGame game;
        QString name;
        QString listed;
    };
    // The table of a listed name at the selector of code, if the catalogue
    // or the player has it.
    std::optional<Found> tableNamed(std::int32_t code, const QString& name) const;
    // The same within one game's tables, by the table's own name.
    std::optional<Found> tableOfGame(std::int32_t game, const QString& name) const;
    void restoreChoices();
    void restoreMeterSettings();
    // Plays base under name at the selector of code with that selector's
    // meter, if any.
    bool playAtMeter(std::int32_t code, const Found& base);

    cTableInterface& m_table;
    std::vector<paytables::PlayerTable> m_playerTables;
    QStringList m_notes;
    QPushButton* cmdPayTables = nullptr;
    std::map<std::int32_t, analysis::RoyalMeter> m_meters;  // by selector
    std::map<std::int32_t, Found> m_withoutMeter;           // the table a meter replaces the royal of, by selector
    analysis::CashBack m_cashBack;
    MeterUnit m_meterUnit;
};
