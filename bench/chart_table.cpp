// The strategy charts of every designed table and catalogue variant, made
// and measured on every deal: one Markdown row per table with the short
// and the full chart's lines, exact returns and cost against perfect play
// (the README's table), and the seconds each game took to make both
// charts on one core.
//
//   chart_table               the table
//   chart_table --charts      every chart's lines after it
//   chart_table --game CODE   only the tables of one game (repeatable)

#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"
#include "strategy/Strategy.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    bool printCharts = false;
    std::set<std::int32_t> only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--charts") == 0) {
            printCharts = true;
        } else if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            only.insert(std::stoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: chart_table [--charts] [--game CODE]...\n");
            return 2;
        }
    }
    constants::buildDeck();
    std::vector<std::string> charts;
    std::printf("| Game | Table | Perfect play | Short: lines | return | cost | Full: lines | return | cost |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|\n");
    double slowest = 0;
    for (const paytables::PayVariant& variant : paytables::catalogue()) {
        if (!only.empty() && !only.contains(variant.gameCode))
            continue;
        const cGame game = paytables::gameOf(variant);
        const auto start = std::chrono::steady_clock::now();
        const strategy::cDealSet deals(strategy::tablesOf(game));
        const auto both = strategy::generateCharts(deals, strategy::titleOf(game));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, seconds);
        const auto& s = both[0];
        const auto& f = both[1];
        std::printf("| %s | %.*s | %.4f %% | %zu | %.4f %% | %.4f | %zu | %.4f %% | %.4f |\n",
                    std::string(constants::nameOfGame(variant.gameCode)).c_str(), static_cast<int>(variant.name.size()),
                    variant.name.data(), f.perfectRate() * 100, s.lines.size(), s.returnRate() * 100, s.costPoints(),
                    f.lines.size(), f.returnRate() * 100, f.costPoints());
        std::fprintf(stderr, "%s %.*s: %.2f s\n", std::string(constants::nameOfGame(variant.gameCode)).c_str(),
                     static_cast<int>(variant.name.size()), variant.name.data(), seconds);
        std::fflush(stdout);
        if (printCharts) {
            for (const auto* chart : {&s, &f}) {
                std::string text = "\n" + chart->game + " " + std::string(variant.name) + ", " +
                                   std::string(strategy::tierName(chart->tier)) + " chart:\n";
                for (std::size_t i = 0; i < chart->lines.size(); ++i) {
                    char row[160];
                    std::snprintf(row, sizeof row, "%3zu  %-52s %7.4f %%\n", i + 1, chart->lines[i].name.c_str(),
                                  chart->frequency(i) * 100);
                    text += row;
                }
                charts.push_back(text);
            }
        }
    }
    for (const std::string& text : charts)
        std::printf("%s", text.c_str());
    std::fprintf(stderr, "slowest: %.2f s\n", slowest);
    return 0;
}
