// The scenes of the README's pictures of the Strategy window and the
// trainer, on the real table with its features and a known deal, on the
// display it is given (scripts/strategy-screenshot runs it under Xvfb):
//   strategy_scenes window          the table with a hand out and the Strategy
//                                   window beside it, its line marked
//   strategy_scenes trainer         Trainer mode's question on a costly hold
//   strategy_scenes pdf FILE        the 9/6 Jacks or Better full chart,
//                                   exported by the window as PDF
//   strategy_scenes variant         as window, with 8/5 Jacks or Better in
//                                   play and its short chart
//   strategy_scenes variant-pdf DIR the 8/5 short chart as the window exports
//                                   it, under the name it suggests, into DIR
//   strategy_scenes meter           as window, with 8/5 Jacks or Better at a
//                                   royal meter of 1,760 per credit and a deal
//                                   of two suited high cards
//   strategy_scenes kicker          Double Double Bonus Poker 10/6 at the
//                                   Double Bonus selector, four aces with a
//                                   2 held and paid (scripts/families-screenshot)
//   strategy_scenes kicker-chart    the same table with K♠ Q♠ J♠ 4♠ 9♥ dealt
//                                   at five credits and its full chart beside
// It stays until it is closed (the pdf scene ends by itself).
#include "cScriptedDraws.h"
#include "cTable.h"

#include "evaluation/GameCatalogue.h"
#include "history/cHistoryFeature.h"
#include "paytables/PayVariants.h"
#include "paytables/RoyalMeterTable.h"
#include "strategywindow/StrategyWindow.h"
#include "strategywindow/cStrategyFeature.h"
#include "strategywindow/frmStrategy.h"
#include "table/MainWindow.h"
#include "table/cTableInterface.h"
#include "trainer/cTrainer.h"
#include "windows/cPictureBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// 5♥ 5♠ 8♥ J♥ 3♥: a low pair and four to a flush.
void dealLowPairAndFourFlush(cTable& table, cScriptedDraws& draws)
{
    draws.cards({deckIndex(5, 2), deckIndex(5, 1), deckIndex(8, 2), deckIndex(11, 2), deckIndex(3, 2)});
    table.click(table.button("cmdMaxBet"));
    table.click(table.holdButton(0));
    table.click(table.holdButton(1));
}

bool waitFor(const std::function<bool()>& done, int ms = 120000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QTest::qWait(50);
    return done();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintara"));
    const QStringList args = QApplication::arguments();
    const QString scene = args.value(1);
    if (!QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)))
        return 1;

    cTable table;
    table.window().move(0, 0);
    cScriptedDraws draws;
    cTableInterface& features = table.window().tableInterface();
    QTemporaryDir history;
    cHistoryFeature statistics(features, history.filePath(QStringLiteral("history.sqlite3")), nullptr);

    const bool variant = scene.startsWith(QLatin1String("variant"));
    if (variant) {
        const auto* table85 = paytables::findVariant(constants::kJacksOrBetter, "8/5");
        features.choosePayTable(constants::kJacksOrBetter, paytables::gameOf(*table85), QStringLiteral("8/5"));
    }
    const bool meter = scene == QLatin1String("meter");
    if (meter) {
        const auto* table85 = paytables::findVariant(constants::kJacksOrBetter, "8/5");
        features.choosePayTable(constants::kJacksOrBetter, paytables::withRoyalMeter(paytables::gameOf(*table85), 1760),
                                QStringLiteral("8/5"), std::int16_t{1760});
    }
    const bool kicker = scene.startsWith(QLatin1String("kicker"));
    if (kicker) {
        table.click(table.selector(constants::kDoubleBonusPoker));
        const auto* ddb = paytables::findVariant(constants::kDoubleDoubleBonusPoker, "10/6");
        features.choosePayTable(constants::kDoubleBonusPoker, paytables::gameOf(*ddb), QStringLiteral("10/6"));
    }
    if (scene == QLatin1String("variant-pdf")) {
        frmStrategy window(features);
        if (!waitFor([&] { return !window.working(); }))
            return 1;
        const QString file = QDir(args.value(2)).filePath(QFileInfo(window.exportSuggestion(QStringLiteral("pdf"))).fileName());
        std::puts(qPrintable(file));
        return window.exportPdf(file) ? 0 : 1;
    }
    if (scene == QLatin1String("pdf")) {
        // pdf FILE [short|full] [GAME CODE]: the chart of a designed game as
        // the window prints it, the full one unless told.
        if (args.size() > 4)
            table.click(table.selector(args.value(4).toInt()));
        frmStrategy window(features);
        if (!waitFor([&] { return !window.working(); }))
            return 1;
        window.setTier(args.value(3) == QLatin1String("short") ? strategy::Tier::Short : strategy::Tier::Full);
        if (!waitFor([&] { return !window.working(); }))
            return 1;
        return window.exportPdf(args.value(2)) ? 0 : 1;
    }
    if (scene == QLatin1String("window") || scene == QLatin1String("variant") || meter) {
        auto* strategy = new cStrategyFeature(features, &openStrategyWindow);
        new cTrainer(features);
        if (meter) {
            // Q♥ T♥ with A♣ 6♠ 3♥: the suited pair of high cards gains on the
            // ace and queen as the meter climbs.
            draws.cards({deckIndex(12, 2), deckIndex(10, 2), deckIndex(1, 4), deckIndex(6, 1), deckIndex(3, 2)});
            table.click(table.button("cmdMaxBet"));
        } else {
            dealLowPairAndFourFlush(table, draws);
        }
        strategy->showStrategy();
        auto* window = qobject_cast<frmStrategy*>(strategy->strategyWindow());
        window->move(table.window().frameGeometry().right() + 8, 0);
        window->resize(620, 700);
        if (!waitFor([&] { return !window->working(); }))
            return 1;
        if (!variant)
            window->setTier(strategy::Tier::Full);
    } else if (scene == QLatin1String("kicker")) {
        new cStrategyFeature(features, &openStrategyWindow);
        new cTrainer(features);
        draws.cards({deckIndex(1, 1), deckIndex(1, 2), deckIndex(1, 3), deckIndex(1, 4), deckIndex(2, 1)});
        table.click(table.button("cmdMaxBet"));
        for (int i = 0; i < 5; ++i)
            table.click(table.holdButton(i));
        table.click(table.button("cmdDeal"));
    } else if (scene == QLatin1String("kicker-chart")) {
        auto* strategy = new cStrategyFeature(features, &openStrategyWindow);
        new cTrainer(features);
        draws.cards({deckIndex(13, 1), deckIndex(12, 1), deckIndex(11, 1), deckIndex(4, 1), deckIndex(9, 2)});
        table.click(table.button("cmdMaxBet"));
        strategy->showStrategy();
        auto* window = qobject_cast<frmStrategy*>(strategy->strategyWindow());
        window->move(table.window().frameGeometry().right() + 8, 0);
        window->resize(620, 700);
        if (!waitFor([&] { return !window->working(); }))
            return 1;
        window->setTier(strategy::Tier::Full);
    } else if (scene == QLatin1String("trainer")) {
        new cStrategyFeature(features, &openStrategyWindow);
        auto* trainer = new cTrainer(features);
        trainer->setTrainerMode(true);
        dealLowPairAndFourFlush(table, draws);
        if (!waitFor([&] { return trainer->chartsKnown(); }))
            return 1;
        QTimer::singleShot(0, [&] { table.click(table.button("cmdDeal")); });
    } else {
        std::fprintf(stderr, "scenes: window, trainer, pdf FILE [short|full] [GAME CODE], variant, variant-pdf DIR, meter, "
                             "kicker, kicker-chart\n");
        return 2;
    }
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
