#pragma once

#include "paytables/PlayerTableText.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class QPushButton;
class cTableInterface;
struct cGame;

// The pay tables the table plays: a "Pay Tables..." button on the table
// (Alt+P, and key P) that opens the choice of the game's known variants and
// the player's own tables, with their exact returns; the player's own
// tables, kept in the settings store; and each game's choice, remembered
// and given back to the table when the game starts. It reaches the table
// only through cTableInterface.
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

    cTableInterface& m_table;
    std::vector<paytables::PlayerTable> m_playerTables;
    QStringList m_notes;
    QPushButton* cmdPayTables = nullptr;
};
