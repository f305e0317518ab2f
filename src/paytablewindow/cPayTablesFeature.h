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
    // The player's tables of one game.
    std::vector<paytables::PlayerTable> playerTablesOf(std::int32_t gameCode) const;

    // Plays the table of that name (a variant of the catalogue or a player's
    // table) in the game being played, and remembers the choice. False when
    // there is no such table or a hand is out.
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
    // The game value of a name in a game, if the catalogue or the player has it.
    std::optional<cGame> tableNamed(std::int32_t gameCode, const QString& name) const;
    void restoreChoices();

    cTableInterface& m_table;
    std::vector<paytables::PlayerTable> m_playerTables;
    QStringList m_notes;
    QPushButton* cmdPayTables = nullptr;
};
