/*
 * Builds the statistics table's rows and a game's hand frequencies from totals the history reader
 * made. rows drops games without hands, orders the rest by catalogueOrder and then by name, adds
 * the double-ups into won and ends with a row summed over all games. frequencies lists the hands
 * of the game's pay table with their counts, shares and perfect-play chances.
 */
#include "history/cStatisticsSummary.h"

#include "evaluation/GameCatalogue.h"
#include "history/HistoryText.h"
#include "payouts/PayTables.h"
#include "paytables/PayVariants.h"

#include <algorithm>

namespace {

// The designed games in the order of the selector row, then the game
// families in catalogue order, then anything else.
int catalogueOrder(const QString& game)
{
    // Designed games rank by their index in kGames and families follow from kGames.size(), so with
    // 5 games the second family ranks 6.
    for (std::size_t g = 0; g < constants::kGames.size(); ++g) {
        if (game == history::gameName(constants::kGames[g].code))
            return static_cast<int>(g);
    }
    for (std::size_t f = 0; f < constants::kFamilies.size(); ++f) {
        if (game == history::gameName(constants::kFamilies[f].code))
            return static_cast<int>(constants::kGames.size() + f);
    }
    // Every other name shares the last rank, and rows orders those by name.
    return static_cast<int>(constants::kGames.size() + constants::kFamilies.size());
}

// The hands a game's table lists, top first: the designed table's rows, or
// a family's pay lines; none for an unknown code.
std::vector<std::string_view> handsOf(std::int32_t code)
{
    std::vector<std::string_view> hands;
    // A designed table comes first; only a code without one falls back to the family's pay lines,
    // which may be empty too.
    if (const constants::PayTable* table = constants::findPayTable(code)) {
        for (const constants::PayRow& pay : table->rows)
            hands.push_back(pay.handName);
        return hands;
    }
    return paytables::payLines(code);
}

}  // namespace

std::vector<cStatisticsSummary::Row> cStatisticsSummary::rows(const std::vector<cGameTotals>& totals,
                                                              const std::map<QString, double>& perfectReturn)
{
    std::vector<cGameTotals> ordered;
    for (const cGameTotals& t : totals) {
        if (t.hands > 0)
            ordered.push_back(t);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const cGameTotals& a, const cGameTotals& b) {
        const int oa = catalogueOrder(a.game);
        const int ob = catalogueOrder(b.game);
        // stable_sort with a tie-break on name, so games of one rank, the unknown ones, come
        // alphabetically.
        return oa != ob ? oa < ob : a.game < b.game;
    });

    std::vector<Row> result;
    Row all;
    all.game = kAllGames;
    double weighted = 0.0;
    bool allKnown = true;
    for (const cGameTotals& t : ordered) {
        Row row;
        row.game = t.game;
        row.hands = t.hands;
        row.deals = t.deals;
        row.bet = t.bet;
        // won takes the double-ups' outcome on top of the pay, so a negative doubled lowers it.
        row.won = t.won + t.doubled;
        row.doubled = t.doubled;
        row.cost = t.cost;
        row.analysed = t.analysed;
        // Bet 1,000 and won 980 give a return of 98.0.
        if (t.bet > 0)
            row.returnPercent = 100.0 * static_cast<double>(row.won) / static_cast<double>(t.bet);
        if (const auto it = perfectReturn.find(t.game); it != perfectReturn.end()) {
            row.perfectPercent = 100.0 * it->second;
            weighted += it->second * static_cast<double>(t.bet);
        } else {
            // One game without a perfect figure leaves the all-games perfectPercent empty.
            allKnown = false;
        }
        all.hands += t.hands;
        all.deals += t.deals;
        all.bet += t.bet;
        all.won += row.won;
        all.doubled += t.doubled;
        all.cost += t.cost;
        all.analysed += t.analysed;
        result.push_back(row);
    }
    if (all.bet > 0) {
        all.returnPercent = 100.0 * static_cast<double>(all.won) / static_cast<double>(all.bet);
        // 100 bet at 0.99 and 300 bet at 0.97 weigh 99 + 291 = 390 over 400, giving 97.5.
        if (allKnown)
            all.perfectPercent = 100.0 * weighted / static_cast<double>(all.bet);
    }
    // The all-games row is appended even when no game has hands; it then holds zeros and no
    // percentages.
    result.push_back(all);
    return result;
}

std::vector<cStatisticsSummary::Frequency> cStatisticsSummary::frequencies(
    const QString& game, const std::map<QString, qint64>& resultCounts, const std::map<QString, double>& perfectChance)
{
    std::vector<Frequency> rows;
    // A game's totals of a pay table of its own ("Jacks or Better (8/5)")
    // count the same hands as the game's designed table.
    const qsizetype variant = game.indexOf(QStringLiteral(" ("));
    // "Jacks or Better (8/5)" looks up the code of "Jacks or Better"; a name without a code gives
    // no hands and so no rows.
    const std::vector<std::string_view> hands = handsOf(history::gameCode(variant < 0 ? game : game.left(variant)));
    if (hands.empty())
        return rows;
    // played sums every result counted, those outside the pay table too, so observed is a share of
    // all results: 30 of 1,000 gives 0.03.
    cWideSum played = 0;
    for (const auto& [result, count] : resultCounts)
        played += count;
    for (std::string_view hand : hands) {
        Frequency f;
        f.hand = QString::fromLatin1(hand.data(), static_cast<qsizetype>(hand.size()));
        // A hand with no count keeps 0, and its observed is 0 whenever anything was played.
        if (const auto it = resultCounts.find(f.hand); it != resultCounts.end())
            f.count = it->second;
        if (played > 0)
            f.observed = static_cast<double>(f.count) / static_cast<double>(played);
        if (const auto it = perfectChance.find(f.hand); it != perfectChance.end())
            f.perfect = it->second;
        rows.push_back(f);
    }
    return rows;
}
