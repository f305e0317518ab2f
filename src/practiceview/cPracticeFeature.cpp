/*
 * Hooks practice into the table. A command opens a menu, and the chosen mode is set up from the
 * game in play, its charts and the history's book, then run in a modal frmPractice. A chart worker
 * owned by this object fetches strategy charts in the background. Charts that arrive later reach
 * an open window through playersReady. Only one window is open at a time.
 */
#include "practiceview/cPracticeFeature.h"

#include "evaluation/GameCatalogue.h"
#include "history/GradeSettings.h"
#include "strategywindow/cChartWorker.h"
#include "table/cTableInterface.h"

#include <QMenu>
#include <QPushButton>

cPracticeFeature::cPracticeFeature(cTableInterface& table, BookSource books)
    : QObject(table.controls().window), m_table(table), m_books(std::move(books))
{
    // The worker is parented to this object, so it is destroyed with it; the destructor stops it
    // first.
    m_charts = new cChartWorker(cChartWorker::defaultCacheFolder(), this);
    cmdPractice = table.addCommand(
        QStringLiteral("Practice..."), QStringLiteral("cmdPractice"), cTableArea::UnderSpeed,
        QStringLiteral("Practise the deals you held wrong, or take the proficiency test; no credits are used (R)"),
        Qt::Key_R, this, [this] { offer(); });
    // The charts' words come with the verdicts once they are known, also
    // to a window that opened before.
    connect(m_charts, &cChartWorker::playersReady, this, [this](std::shared_ptr<const cChartSet> charts) {
        // m_window is a QPointer, so it becomes null once the window is gone, and charts that
        // arrive then go nowhere.
        if (m_window)
            m_window->setCharts(std::move(charts));
    });
}

cPracticeFeature::~cPracticeFeature()
{
    m_charts->stop();
}

bool cPracticeFeature::chartsKnown()
{
    const auto known = m_charts->known(m_table.game());
    // Charts that are known but not playable count as unknown and are asked for again.
    if (known && known->playable())
        return true;
    m_charts->request(m_table.game());
    return false;
}

void cPracticeFeature::offer()
{
    QMenu menu(m_table.controls().window);
    menu.setObjectName(QStringLiteral("mnuPractice"));
    QAction* practise = menu.addAction(QStringLiteral("&Practise my mistakes"));
    QAction* test = menu.addAction(QStringLiteral("Proficiency &test (%1 deals)").arg(kTestDeals));
    // The signal is emitted before exec, which blocks until the menu closes, so receivers can
    // reach the menu while it shows.
    emit choiceOpening(&menu);
    // The menu opens at the Practice button's lower-left corner. Dismissing it matches neither
    // action, and nothing opens.
    QAction* chosen = menu.exec(cmdPractice->mapToGlobal(QPoint(0, cmdPractice->height())));
    if (chosen == practise)
        openPractice();
    else if (chosen == test)
        openTest();
}

void cPracticeFeature::openPractice(std::uint64_t seed, const Shown& shown)
{
    open(frmPractice::Mode::Practice, seed, shown);
}

void cPracticeFeature::openTest(std::uint64_t seed, const Shown& shown)
{
    open(frmPractice::Mode::Test, seed, shown);
}

void cPracticeFeature::open(frmPractice::Mode mode, std::uint64_t seed, const Shown& shown)
{
    // A second open while a window is running is ignored.
    if (m_window)
        return;
    const cGame game = m_table.game();
    std::shared_ptr<const cChartSet> charts = m_charts->known(game);
    // Without charts the window starts with none; the answer to the request arrives later through
    // playersReady.
    if (!charts)
        m_charts->request(game);
    cPracticeBook book = m_books ? m_books() : cPracticeBook{};
    frmPractice::Setup setup;
    setup.mode = mode;
    setup.game = game;
    // A game whose rules carry code 0 is named after the table's current game instead.
    const std::string_view name = constants::nameOfGame(game.rules.code != 0 ? game.rules.code : m_table.currentGame());
    setup.gameTitle = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + QStringLiteral(", ")
                      + m_table.payTableName();
    setup.charts = charts;
    setup.thresholds = history::gradeThresholds();
    setup.seed = seed;
    if (mode == frmPractice::Mode::Test) {
        setup.deals = frmPractice::testDeck(game, seed, kTestDeals);
    } else {
        const std::vector<practice::PlayedHold> played = book.playedHolds ? book.playedHolds()
                                                                          : std::vector<practice::PlayedHold>{};
        setup.deals = frmPractice::practiceDeck(game, played, charts.get(), seed);
        // Where the last practice of this game and pay table left each deal.
        if (book.practiceAnswers)
            setup.earlier = book.practiceAnswers();
    }
    // The window lives on this stack frame. m_window points at it only while exec runs, and the
    // QPointer clears when the window is destroyed at return.
    frmPractice window(std::move(setup), std::move(book), m_table.controls().window);
    m_window = &window;
    if (shown)
        shown(window);
    window.exec();
}
