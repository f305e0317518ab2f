#pragma once

#include "payouts/cGame.h"
#include "strategy/cStrategyChart.h"

#include <QString>

#include <cstdint>
#include <optional>

// The pay table a strategy chart is of, as the Strategy window names it in
// its title, on the printed page, in the exported files and in the file
// names it suggests. A table is the game's designed one, another table of
// the catalogue (paytables::catalogue()), or the player's own; a table of
// the catalogue is recognised by its name and its pays together, so that a
// player's table that takes a catalogue name for other pays counts as the
// player's own.
class cChartTable {
public:
    enum class Kind { Designed, Catalogue, Own };

    // The table of game played under name (cTableInterface::game() and
    // payTableName()), at a royal meter (cTableInterface::royalMeter(): the
    // table of that name with its royal paying the meter). A game of rules
    // no game of the catalogue has keeps an empty game name.
    static cChartTable of(const cGame& game, const QString& name,
                          std::optional<std::int16_t> royalMeter = std::nullopt);
    // The same table as it pays at a bet (cGame::valuedAt): below five
    // credits a table with the five-credit royal names its chart "at 1 to 4
    // credits", with the royal's pay at that bet; otherwise the table itself.
    static cChartTable ofBet(const cGame& game, const QString& name, std::int16_t bet,
                             std::optional<std::int16_t> royalMeter = std::nullopt);

    const QString& game() const { return m_game; }
    const QString& name() const { return m_name; }
    Kind kind() const { return m_kind; }
    // Whether it is the table as it pays below five credits.
    bool belowFive() const { return m_belowFive; }

    // "Jacks or Better 8/5", "Tens or Better as designed"; a player's
    // table: "Jacks or Better, own table “Riverside”"; at a meter: "Jacks or
    // Better 8/5, royal meter 1,760"; below five credits: "Double Double
    // Bonus Poker 10/6 at 1 to 4 credits".
    QString title() const;
    // The pays per credit, top line first: "Royal Flush 800, Straight Flush
    // 50, ...".
    const QString& pays() const { return m_pays; }

    // The file name an export suggests: "strategy-jacks-or-better-8-5-short.pdf".
    // A player's table is marked "own" and carries eight hex digits drawn
    // from its name and pays, so that two different tables never share a
    // name, whatever their names turn into in a file name:
    // "strategy-jacks-or-better-own-riverside-1a2b3c4d-full.html"; below
    // five credits "1-4-credits" comes before the chart's length.
    QString fileName(strategy::Tier tier, const QString& extension) const;

    // A text as a part of a file name: lower-case ASCII letters and digits,
    // every other run of characters one hyphen, none at either end ("9/6"
    // -> "9-6", "Not So Ugly" -> "not-so-ugly"); "table" when nothing is left.
    static QString safeName(const QString& text);

private:
    QString m_game;
    QString m_name;
    Kind m_kind = Kind::Designed;
    QString m_pays;
    QString m_mark;  // the player's tables: eight hex digits of name and pays
    std::optional<std::int16_t> m_meter;
    bool m_belowFive = false;
};
