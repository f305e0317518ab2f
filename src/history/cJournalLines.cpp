/*
 * For each costly hold in a journal, finds the strategy chart line the player's hold matches and
 * the line the chart would choose. request hands a copy of the journal and the cache folder to a
 * background job. There, linesOf builds each distinct game's chart once per call and checks the
 * cancel flag between holds. The result is emitted through ready on delivery. The answer holds one
 * Lines per journal entry, in journal order, left empty where the hold cannot be read or its game
 * has no chart.
 */
#include "history/cJournalLines.h"

#include "analysis/HoldAdvice.h"
#include "analysis/cGameTables.h"
#include "cards/CardNames.h"
#include "history/HistoryText.h"
#include "paytables/PayVariants.h"
#include "strategy/Strategy.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Keeps the shown chart together with the player built from its patterns, so that later holds of
// the same game reuse both.
struct GameChart {
    strategy::cStrategyChart chart;
    std::shared_ptr<const strategy::cChartPlayer> player;
};

// The game a costly hold was played in, as it paid at the hand's bet: the
// table its pays name (a family's, a player's), or the game as designed. A
// catalogue table pays the royal in full only at five credits, which the
// pays alone do not tell.
std::optional<cGame> gameOf(const cCostlyHold& hold)
{
    const std::int32_t code = history::gameCode(hold.game);
    std::optional<cGame> game;
    if (!hold.pays.isEmpty())
        game = history::gameWithPays(code, hold.pays);
    else if (const cGame* designed = constants::findDesignedGame(code))
        game = *designed;
    if (!game)
        return std::nullopt;
    // Switches to the five-credit-royal table only when the catalogue knows that variant for the
    // game's code.
    const cGame fiveCreditRoyal{game->rules, game->payTable.withFiveCreditRoyal(true)};
    if (paytables::variantOf(code, fiveCreditRoyal) != nullptr)
        game = fiveCreditRoyal;
    // A bet outside 1 to 5, such as 0 or 10, is valued at five credits.
    const std::int16_t bet = hold.bet >= 1 && hold.bet <= 5 ? static_cast<std::int16_t>(hold.bet) : 5;
    return game->valuedAt(bet);
}

QString lineText(const strategy::cStrategyChart& chart, int line)
{
    if (line < 0)
        return QStringLiteral("no line");
    return QStringLiteral("Line %1: %2")
        .arg(line + 1)
        .arg(QString::fromStdString(chart.lines.at(static_cast<std::size_t>(line)).name));
}

}  // namespace

cJournalLines::cJournalLines(QString cacheFolder, QObject* parent) : QObject(parent), m_cacheFolder(std::move(cacheFolder))
{
}

cJournalLines::~cJournalLines()
{
    // The job's delivery captures this, so the job is stopped before the object goes.
    stop();
}

void cJournalLines::stop()
{
    m_job.stop();
}

void cJournalLines::request(std::vector<cCostlyHold> journal)
{
    // The folder and the journal travel inside the job, so the job does not read them from the
    // object.
    m_job.start([this, folder = m_cacheFolder, journal = std::move(journal)](const cBackgroundJob::cRun& run) {
        // A cancellation ends the job with nothing delivered.
        try {
            auto lines = linesOf(journal, folder, run.cancelFlag());
            run.deliver([this, lines = std::move(lines)] { emit ready(lines); });
        } catch (const analysis::cCancelled&) {
            // A newer journal, or the window is closing.
        }
    });
}

std::vector<cJournalLines::Lines> cJournalLines::linesOf(const std::vector<cCostlyHold>& journal,
                                                         const QString& cacheFolder,
                                                         const std::atomic<bool>* cancel)
{
    // Without a folder, charts are built with no disk cache.
    std::optional<strategy::cChartCache> cache;
    if (!cacheFolder.isEmpty())
        cache.emplace(std::filesystem::path(cacheFolder.toStdString()));
    std::vector<std::pair<cGame, std::optional<GameChart>>> charts;
    std::vector<Lines> lines;
    for (const cCostlyHold& hold : journal) {
        // The same flag is passed into chart building, so cancelling also cuts short a chart being
        // made.
        if (cancel && *cancel)
            throw analysis::cCancelled();
        Lines shown;
        const std::optional<cGame> game = gameOf(hold);
        std::array<std::int16_t, 5> cards{};
        std::array<bool, 5> held{};
        // A hold is read only when its game is known, it has five dealt names, its hold text
        // parses and each name is a known card.
        bool readable = game && hold.dealt.size() == 5 && history::parseHoldText(hold.held, held);
        for (std::size_t i = 0; readable && i < 5; ++i) {
            const auto position = constants::cardPosition(hold.dealt[static_cast<qsizetype>(i)].toStdString());
            readable = position.has_value();
            if (position)
                cards[i] = *position;
        }
        if (readable) {
            // A game whose chart failed is kept with an empty entry, so its chart is not tried
            // again.
            auto found = std::find_if(charts.begin(), charts.end(), [&](const auto& c) { return c.first == *game; });
            if (found == charts.end()) {
                std::optional<GameChart> made;
                try {
                    // The second chart is the one shown, and its patterns drive the player.
                    auto both = strategy::chartsFor(*game, cache ? &*cache : nullptr, cancel);
                    auto player = std::make_shared<const strategy::cChartPlayer>(strategy::tablesOf(*game, cancel),
                                                                                  both[1].patterns());
                    made = GameChart{std::move(both[1]), std::move(player)};
                } catch (const analysis::cCancelled&) {
                    // Cancellation is rethrown to end the whole request. Any other error leaves
                    // only this game without lines.
                    throw;
                } catch (const std::exception&) {
                    // No chart for this game: its holds show no lines.
                }
                charts.emplace_back(*game, std::move(made));
                found = std::prev(charts.end());
            }
            if (found->second) {
                try {
                    const GameChart& g = *found->second;
                    // yours is the line that matches the held mask; chart is the line the player
                    // itself chooses for the same cards.
                    shown.yours = lineText(g.chart, g.player->lineOf(cards, analysis::holdMask(held)));
                    shown.chart = lineText(g.chart, g.player->choose(cards).line);
                } catch (const std::exception&) {
                    shown = {};  // cards outside the game's deck
                }
            }
        }
        // Every hold adds an entry, empty or not, so each answer sits at its hold's index.
        lines.push_back(shown);
    }
    return lines;
}
