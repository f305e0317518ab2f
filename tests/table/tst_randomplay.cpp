// Randomized play on the real table: thousands of random actions (every
// button, card, hold button and game selector, the Speed button, the sound
// list, Reset Balance answered with any text or cancelled, the About box,
// the debug deal, Cash Out with a restart, keys), with the table's rules
// checked after every one of them.
//
// The run is seeded. QUINTARA_PLAY_SEED=<seed> replays a run and
// QUINTARA_PLAY_ACTIONS=<n> sets its length (10000 by default); every
// failure names the seed, the action and the actions before it.
#include "cTable.h"

#include "assets/ButtonImages.h"
#include "cards/Deck.h"
#include "cards/Random.h"
#include "evaluation/GameCatalogue.h"
#include "evaluation/cHandEvaluator.h"
#include "multihandview/cDoubleUpFeature.h"
#include "multihandview/cHandsFeature.h"
#include "multihandview/frmDoubleUp.h"
#include "table/cTableInterface.h"
#include "payouts/BalanceText.h"
#include "payouts/cCashier.h"
#include "settings/GameSettings.h"
#include "windows/cPictureBox.h"
#include "windows/frmResetBalance.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>

namespace {

// The highest balance the ledger may hold: a payout that would pass it is cut to it, so 32700
// credits and a win of 200 leave 32767.
constexpr int kMaxCredits = 32767;

// Answers whatever modal window a random action opens: message boxes with
// OK, the About box by closing it, the Reset Balance dialog with random
// texts (a refused text brings its message, then another try) or Cancel.
class cRandomResponder : public QObject {
public:
    // The timer keeps firing while a modal dialog runs its own event loop, so poll() answers a
    // window from inside the very click that opened it.
    explicit cRandomResponder(QRandomGenerator& chance) : m_chance(chance)
    {
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, &cRandomResponder::poll);
        m_timer.start();
    }

    // What the last action opened.
    void reset()
    {
        m_confirmed.reset();
        m_tries = 0;
        m_messages.clear();
    }
    const std::optional<QString>& confirmedText() const { return m_confirmed; }
    const QStringList& messages() const { return m_messages; }
    QStringList& problems() { return m_problems; }

private:
    // Each modal widget is answered once: m_answered stops a window whose queued answer is still
    // pending from being answered again. Answers are queued, so the button is clicked from the
    // event loop after poll() returns.
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_answered)
            return;
        m_answered = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Recorded so a Cash Out that showed any message fails in check().
            m_messages << box->text();
            QMetaObject::invokeMethod(box->button(QMessageBox::Ok), &QAbstractButton::click, Qt::QueuedConnection);
        } else if (auto* dialog = qobject_cast<frmResetBalance*>(modal)) {
            answerReset(dialog);
        } else if (auto* other = qobject_cast<QDialog*>(modal); other && other->objectName() == QLatin1String("frmAbout")) {
            QMetaObject::invokeMethod(other, &QDialog::reject, Qt::QueuedConnection);
        } else {
            // Any other modal window fails the action through problems() and is rejected, so the
            // run goes on instead of waiting on it.
            m_problems << QStringLiteral("unexpected modal window %1").arg(modal->objectName());
            if (auto* d = qobject_cast<QDialog*>(modal))
                QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
        }
    }

    // m_tries is reset per action, so at most three texts are typed; the fourth call, or one call
    // in five, cancels. When a refused text's message box is answered, the dialog becomes the
    // active modal widget again and differs from m_answered, so it gets another try.
    void answerReset(frmResetBalance* dialog)
    {
        if (m_tries++ >= 3 || m_chance.bounded(5) == 0) {
            QMetaObject::invokeMethod(dialog->cmdCancel(), &QAbstractButton::click, Qt::QueuedConnection);
            return;
        }
        // Kept so the accepted handler reports the text typed last, the one the dialog took.
        m_typed = randomText();
        dialog->txtCreds()->setText(m_typed);
        // Connects each dialog once; without this check every retry would add another handler.
        if (m_watched != dialog) {
            m_watched = dialog;
            connect(dialog, &QDialog::accepted, this, [this] { m_confirmed = m_typed; });
        }
        // Confirms with OK half the time and with Return in the text field the other half, so both
        // ways in are played.
        if (m_chance.bounded(2) == 0) {
            QMetaObject::invokeMethod(dialog->cmdOK(), &QAbstractButton::click, Qt::QueuedConnection);
        } else {
            QLineEdit* edit = dialog->txtCreds();
            QTimer::singleShot(0, edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
        }
    }

    // Twelve kinds of text, each as likely: small numbers, negatives from -1 to -40000, decimals
    // such as "42.7", 32760 to 32779, large numbers written with up to 12 significant digits,
    // letters, empty text, runs of 200 to 2199 nines, non-ASCII text, numbers with spaces around
    // them, "1e0" to "1e7", and "0".
    QString randomText()
    {
        switch (m_chance.bounded(12)) {
        case 0:
            return QString::number(m_chance.bounded(1000));
        case 1:
            return QString::number(-1 - static_cast<int>(m_chance.bounded(40000)));
        case 2:
            return QStringLiteral("%1.%2").arg(m_chance.bounded(100)).arg(m_chance.bounded(10));
        case 3:
            return QString::number(32760 + static_cast<int>(m_chance.bounded(20)));  // around the 16-bit top
        case 4:
            return QString::number(m_chance.bounded(1000000) + 40000.0 * m_chance.bounded(100000), 'g', 12);
        case 5:
            return QStringLiteral("abc");
        case 6:
            return QString();
        case 7:
            return QString(200 + static_cast<int>(m_chance.bounded(2000)), QLatin1Char('9'));
        case 8:
            return QStringLiteral("\u0661\u0662\u0663 \u20ac\u00e9\U0001F0A1");  // Arabic-Indic digits, euro, a card
        case 9:
            return QStringLiteral(" %1 ").arg(m_chance.bounded(30000));
        case 10:
            return QStringLiteral("1e%1").arg(m_chance.bounded(8));
        default:
            return QStringLiteral("0");
        }
    }

    // The test's own generator, so the answers are part of the seeded run and replay with it.
    QRandomGenerator& m_chance;
    QTimer m_timer;
    // A QPointer, so it becomes null once the answered widget is deleted.
    QPointer<QWidget> m_answered;
    QPointer<QDialog> m_watched;
    QString m_typed;
    // Set only when the dialog is accepted, and read by check() to follow the ledger.
    std::optional<QString> m_confirmed;
    int m_tries = 0;
    QStringList m_messages;
    // Never cleared by reset(); once it holds anything, act() fails.
    QStringList m_problems;
};

// The table as it was before an action, which check() compares with the table after it.
struct Seen {
    cPlayState::Phase phase;
    std::int16_t bet;
    std::int16_t credits;
    std::array<std::int16_t, 5> dealt;
    std::array<bool, 5> held;
    // Kept so a held card can be shown to keep its very picture through the draw.
    std::array<QImage, 5> pictures;
    // The hands per deal; a stake counts once for each of them.
    int hands = 1;
};

}  // namespace

class tst_RandomPlay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomActionsKeepTheRules();

private:
    void startTable();
    void act(int action);
    void check(const Seen& before, const QString& action);
    QString context() const;
    const QImage& payTablePicture(const QString& file);

    // Drives both the actions and the deck, so one number replays the whole run.
    quint32 m_seed = 0;
    int m_actions = 10000;
    QTemporaryDir m_settings;
    std::unique_ptr<QRandomGenerator> m_chance;
    std::unique_ptr<cTable> m_table;
    std::unique_ptr<cHandsFeature> m_handsFeature;
    std::unique_ptr<cDoubleUpFeature> m_doubleUp;
    std::optional<cDealOutcome> m_lastDeal;        // the deal on several hands the last action settled
    std::optional<std::int32_t> m_doubledTo;       // what the last action's double-up ended with
    std::unique_ptr<cRandomResponder> m_responder;
    cHandEvaluator m_evaluator;
    cCashier m_cashier;

    // The test's own account of the game.
    int m_ledger = 0;
    // The game the test expects; it changes only when a selector that was enabled before its click
    // is clicked or chosen by key.
    std::int32_t m_game = constants::kJacksOrBetter;
    int m_index = 0;
    // The names of the last twelve actions, given with every failure.
    std::deque<QString> m_history;
    // Each pay-table picture read once, by file name.
    std::map<QString, QImage> m_payTables;
    int m_hands = 0;
    int m_deals = 0;
    int m_doubleUps = 0;
    int m_resets = 0;
    int m_cashOuts = 0;
    int m_games = 0;
    // Milliseconds spent per kind of action, keyed by the first word of its name ("card 3" counts
    // as "card").
    std::map<QString, qint64> m_time;
};

// Settings go to a temporary folder; the same seed starts both the test's generator and the
// game's, so the actions and the deals replay together.
void tst_RandomPlay::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    bool given = false;
    // A missing or non-numeric variable leaves given false and draws a fresh seed.
    m_seed = qEnvironmentVariable("QUINTARA_PLAY_SEED").toUInt(&given);
    if (!given)
        m_seed = QRandomGenerator::system()->generate();
    bool counted = false;
    const int actions = qEnvironmentVariable("QUINTARA_PLAY_ACTIONS").toInt(&counted);
    // A zero, negative or unreadable count keeps the default of 10000.
    if (counted && actions > 0)
        m_actions = actions;
    qInfo("random play: %d actions, seed %u (replay: QUINTARA_PLAY_SEED=%u ctest -R table.tst_randomplay)", m_actions,
          m_seed, m_seed);
    m_chance = std::make_unique<QRandomGenerator>(m_seed);
    constants::seedRandom(m_seed);
    m_responder = std::make_unique<cRandomResponder>(*m_chance);
    // The evaluator that check() uses to name hands independently of the table.
    m_evaluator.HE_Initialize();
    storeEntries(QStringLiteral("200"), QStringLiteral("0"));
}

// Drops the features before the table whose interface they were built on, and the responder last.
void tst_RandomPlay::cleanupTestCase()
{
    m_doubleUp.reset();
    m_handsFeature.reset();
    m_table.reset();
    m_responder.reset();
}

QString tst_RandomPlay::context() const
{
    QStringList recent(m_history.begin(), m_history.end());
    return QStringLiteral("seed %1, action %2 (replay: QUINTARA_PLAY_SEED=%1); last actions: %3")
        .arg(m_seed)
        .arg(m_index)
        .arg(recent.join(QLatin1String(", ")));
}

// A std::map keeps its elements in place, so the returned reference stays valid as later files are
// added.
const QImage& tst_RandomPlay::payTablePicture(const QString& file)
{
    auto it = m_payTables.find(file);
    if (it == m_payTables.end())
        it = m_payTables.emplace(file, pictureFile(file)).first;
    return it->second;
}

// Used at the start and after every Cash Out; the old features and table are dropped before the
// new table is built.
void tst_RandomPlay::startTable()
{
    m_doubleUp.reset();
    m_handsFeature.reset();
    m_table.reset();
    m_table = std::make_unique<cTable>();
    // Several hands per deal and the double-up, as the game builds the table;
    // the double-up is played at random in place of its window.
    cTableInterface& face = m_table->window().tableInterface();
    m_handsFeature = std::make_unique<cHandsFeature>(face);
    m_doubleUp = std::make_unique<cDoubleUpFeature>(face);
    // Doubles while the window allows it, six times in ten each round, picking with a key from 1
    // to 4, then takes the stake; it ends at the first refusal or at the first draw of 6 or more.
    m_doubleUp->setPlayer([this](frmDoubleUp& window) {
        while (window.doubleUp().canDouble() && m_chance->bounded(10) < 6) {
            window.doubleStake();
            QTest::keyClick(&window, static_cast<Qt::Key>(Qt::Key_1 + m_chance->bounded(4)));
        }
        window.takeStake();
    });
    // The outcome is recorded for check(); the window as context drops the connection once the
    // table goes.
    connect(&face, &cTableInterface::dealSettled, &m_table->window(),
            [this](const cDealOutcome& outcome) { m_lastDeal = outcome; });
    // The count and the final amount of each double-up, so check() can add that amount in place of
    // the win.
    connect(m_doubleUp.get(), &cDoubleUpFeature::doubleUpPlayed, m_doubleUp.get(),
            [this](const std::vector<cDoubleUp::Round>&, std::int32_t, std::int32_t result) {
                m_doubledTo = result;
                ++m_doubleUps;
            });
    // The reveal pauses shortened to one turn of the event loop that holds
    // back user input, as the real pause does.
    m_table->window().setPauseHandler([](int) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    });
    // A table that failed to start makes every later check meaningless, so the test stops here.
    QVERIFY2(m_table->window().startupFailure().isEmpty(), qPrintable(m_table->window().startupFailure()));
    m_table->window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_table->window()));
    // The ledger starts from the balance the new table shows; after a Cash Out this is the balance
    // read back from the settings.
    m_ledger = m_table->state().credits();
    // A new table starts with Jacks or Better, so the expected game returns to it.
    m_game = constants::kJacksOrBetter;
}

// Stops at the first failed action, so the failure's context still names that action and the ones
// before it.
void tst_RandomPlay::randomActionsKeepTheRules()
{
    startTable();
    for (m_index = 0; m_index < m_actions; ++m_index) {
        // A number from 0 to 999 whose range picks the action in act(): 0 to 149 Bet One (15%),
        // 250 to 449 Deal (20%), only 998 and 999 Cash Out (0.2%).
        const int action = static_cast<int>(m_chance->bounded(1000));
        act(action);
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("%d actions: %d hands, %d of them deals on several hands, %d double-ups, %d confirmed resets, "
          "%d game switches, %d cash-outs with a restart",
          m_actions, m_hands, m_deals, m_doubleUps, m_resets, m_games, m_cashOuts);
    for (const auto& [kind, ms] : m_time)
        qInfo("%s: %lld ms", qPrintable(kind), ms);
}

void tst_RandomPlay::act(int action)
{
    cTable& t = *m_table;
    // Taken before anything is clicked; the pictures are filled in below.
    Seen before{t.state().phase(), t.state().bet(), t.state().credits(), t.state().dealtCards(), t.state().held(), {},
                t.state().handsPerDeal()};
    for (int i = 0; i < 5; ++i)
        before.pictures[i] = t.card(i)->picture();
    // Clears what the previous action recorded, so check() sees only this action's answers, deal
    // and double-up.
    m_responder->reset();
    m_lastDeal.reset();
    m_doubledTo.reset();

    QString name;
    // The position from 0 to 4 used by card and hold clicks.
    const int pick = static_cast<int>(m_chance->bounded(5));
    QElapsedTimer clock;
    clock.start();
    if (action < 150) {
        name = QStringLiteral("Bet One");
        t.click(t.button("cmdBetOne"));
    } else if (action < 250) {
        name = QStringLiteral("Max Bet");
        t.click(t.button("cmdMaxBet"));
    } else if (action < 450) {
        name = QStringLiteral("Deal");
        t.click(t.button("cmdDeal"));
    } else if (action < 560) {
        name = QStringLiteral("card %1").arg(pick);
        t.click(t.card(pick));
    } else if (action < 670) {
        name = QStringLiteral("hold %1").arg(pick);
        t.click(t.holdButton(pick));
    } else if (action < 760) {
        // One of the first eight entries of the game list.
        const constants::GameInfo& game = constants::kGames[m_chance->bounded(8)];
        name = QStringLiteral("selector %1").arg(game.code);
        cPictureBox* selector = t.selector(game.code);
        // Read before the click: only a selector that was enabled when clicked changes the
        // expected game.
        const bool enabled = selector->isEnabled();
        t.click(selector);
        if (enabled) {
            m_game = game.code;
            ++m_games;
        }
    } else if (action < 790) {
        name = QStringLiteral("Speed");
        t.click(t.button("cmdSpeed"));
    } else if (action < 830) {
        const int level = static_cast<int>(m_chance->bounded(6));
        name = QStringLiteral("sound level %1").arg(level);
        QComboBox* list = t.soundList();
        t.window().activateWindow();  // a closed dialog may leave the table inactive
        QVERIFY(QTest::qWaitForWindowActive(&t.window()));
        list->setFocus();
        QVERIFY2(list->hasFocus(), qPrintable(context()));
        list->setCurrentIndex(level);
        t.button("cmdReset")->setFocus();  // the level takes effect as the focus leaves the list
    } else if (action < 880) {
        name = QStringLiteral("Reset Balance");
        t.click(t.button("cmdReset"));
    } else if (action < 900) {
        name = QStringLiteral("About");
        t.click(t.button("cmdAbout"));
    } else if (action < 930) {
        name = QStringLiteral("debug deal");
        t.click(t.button("cmdTest3"));
    } else if (action < 945) {
        name = QStringLiteral("Hands");
        t.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.window()));
        // N switches the number of hands.
        QTest::keyClick(&t.window(), Qt::Key_N);
    } else if (action < 955) {
        name = QStringLiteral("Double-up switch");
        m_doubleUp->doubleUpSwitch()->click();
    } else if (action < 998) {
        // Alt with a letter, plus Tab, Space and Return, each as likely.
        static const std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 9> keys{{
            {Qt::Key_B, Qt::AltModifier},
            {Qt::Key_M, Qt::AltModifier},
            {Qt::Key_D, Qt::AltModifier},
            {Qt::Key_S, Qt::AltModifier},
            {Qt::Key_R, Qt::AltModifier},
            {Qt::Key_A, Qt::AltModifier},
            {Qt::Key_Tab, Qt::NoModifier},
            {Qt::Key_Space, Qt::NoModifier},
            {Qt::Key_Return, Qt::NoModifier},
        }};
        const auto& key = keys[m_chance->bounded(static_cast<quint32>(keys.size()))];
        name = QStringLiteral("key %1%2")
                   .arg(key.second == Qt::AltModifier ? QStringLiteral("Alt+") : QString())
                   .arg(QKeySequence(key.first).toString());
        t.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.window()));
        // The key goes to the widget with focus, or to the window when none has it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &t.window();
        // Space or Enter on a focused game selector chooses that game, as a click does.
        const constants::GameInfo* chosen = nullptr;
        // Checked before the key, against the selector's state at that moment.
        if (key.second == Qt::NoModifier && (key.first == Qt::Key_Space || key.first == Qt::Key_Return)) {
            for (const constants::GameInfo& game : constants::kGames)
                if (target == t.selector(game.code) && target->isEnabled())
                    chosen = &game;
        }
        QTest::keyClick(target, key.first, key.second);
        if (chosen) {
            m_game = chosen->code;
            ++m_games;
        }
    } else {
        name = QStringLiteral("Cash Out");
        t.click(t.button("cmdCashOut"));
    }
    // Let queued answers to modal windows and their effects settle.
    QCoreApplication::processEvents();

    // Whole milliseconds per action, truncated, added to the total for its kind.
    m_time[name.section(u' ', 0, 0)] += clock.nsecsElapsed() / 1000000;
    m_history.push_back(name);
    if (m_history.size() > 12)
        m_history.pop_front();
    // A window the responder did not expect fails here, before the table's rules are checked.
    QVERIFY2(m_responder->problems().isEmpty(), qPrintable(m_responder->problems().join(u'\n') + u'\n' + context()));
    check(before, name);
}

void tst_RandomPlay::check(const Seen& before, const QString& action)
{
    cTable& t = *m_table;
    const cPlayState& state = t.state();
    const QString where = context();

    // A confirmed Reset Balance restarts the ledger from the number stored.
    if (const std::optional<QString>& typed = m_responder->confirmedText()) {
        // A confirmed text must be one that decideReset() stores; the ledger and the stored "QTR"
        // entry both become that value.
        const balance::ResetDecision decision = balance::decideReset(typed->toStdString());
        QVERIFY2(decision.kind == balance::ResetDecision::Kind::Store, qPrintable(*typed + u'\n' + where));
        m_ledger = decision.value;
        QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(QString::number(decision.value)));
        ++m_resets;
    }

    // Cash Out: the ledger's balance and the level are stored, the program
    // ends; the next start takes the stored balance (100 for 0).
    if (t.endOfProgramAsked()) {
        // Cash Out must never succeed in a dealt hand, and must show no message.
        QVERIFY2(before.phase != cPlayState::Phase::Dealt, qPrintable(where));
        QVERIFY2(m_responder->messages().isEmpty(), qPrintable(m_responder->messages().join(u'\n') + where));
        // A stake placed on a hand that was not dealt goes back to the player.
        // The balance holds at most the highest balance, also when a Reset
        // Balance while betting left no room for the stake.
        const int stored = std::min<int>(
            m_ledger + (before.phase == cPlayState::Phase::Betting ? before.bet * before.hands : 0), 32767);
        const std::optional<QString> entry = storedEntry(QStringLiteral("QTR"));
        QVERIFY2(entry == std::optional<QString>(QString::number(stored)),
                 qPrintable(QStringLiteral("stored %1, expected %2\n").arg(entry.value_or(QStringLiteral("nothing"))).arg(stored)
                            + where));
        QCOMPARE(storedEntry(QStringLiteral("Fsound")),
                 std::optional<QString>(QString::number(t.window().soundLevel())));
        ++m_cashOuts;
        // The table restarts from the stored entries, so its balance must be the stored one, or
        // 100 when 0 was stored.
        startTable();
        const int expected = stored == 0 ? 100 : stored;
        QVERIFY2(m_ledger == expected, qPrintable(where));
        return;
    }

    // The balance: the ledger less every stake plus every payout.
    const bool drew = before.phase == cPlayState::Phase::Dealt && state.phase() == cPlayState::Phase::Ready;
    if (drew) {
        ++m_hands;
        // The payout is the cashier's for the evaluator's name of the hand
        // on show, at the hand's bet, in the game being played.
        std::array<std::int16_t, 10> hand{};
        hand.fill(-1);
        std::copy(state.shownCards().begin(), state.shownCards().end(), hand.begin());
        const std::string name(m_evaluator.evaluateHand(hand));
        // A hand with no name pays 0; any other is paid by the cashier at the hand's bet in the
        // expected game.
        const auto pay = [this, &before](const std::string& hand) {
            return hand.empty() ? 0 : m_cashier.payout(*constants::findGame(m_game), hand, before.bet);
        };
        int win = pay(name);
        // A settled deal is reported only when more than one hand was played.
        QVERIFY2(m_lastDeal.has_value() == (before.hands > 1), qPrintable(where));
        if (m_lastDeal) {
            // Every hand of the deal: the held cards of the deal in place, no
            // card twice, no card of the deal drawn, named and paid by the game.
            ++m_deals;
            QCOMPARE(static_cast<int>(m_lastDeal->hands.size()), before.hands);
            // The first hand of the deal is the one on show.
            QCOMPARE(m_lastDeal->hands.front().cards, state.shownCards());
            win = 0;
            for (const cDealOutcome::Hand& h : m_lastDeal->hands) {
                std::array<std::int16_t, 10> cards{};
                cards.fill(-1);
                std::copy(h.cards.begin(), h.cards.end(), cards.begin());
                const std::string handName(m_evaluator.evaluateHand(cards));
                QVERIFY2(h.result == handName && h.win == pay(handName), qPrintable(where));
                QVERIFY2(std::set<std::int16_t>(h.cards.begin(), h.cards.end()).size() == 5, qPrintable(where));
                // A held position keeps its dealt card; any other must be none of the five dealt
                // before.
                for (std::size_t i = 0; i < 5; ++i) {
                    if (before.held[i])
                        QVERIFY2(h.cards[i] == before.dealt[i], qPrintable(where));
                    else
                        QVERIFY2(std::find(before.dealt.begin(), before.dealt.end(), h.cards[i]) == before.dealt.end(),
                                 qPrintable(where));
                }
                // With several hands, the win is the sum over every hand, replacing the single
                // hand's payout.
                win += h.win;
            }
            QCOMPARE(m_lastDeal->totalWin, win);
        }
        // A double-up is offered for a win while switched on, and what it
        // ends with joins the balance instead.
        QVERIFY2(m_doubledTo.has_value() == (win > 0 && m_doubleUp->isOn()), qPrintable(where));
        if (m_doubledTo)
            win = *m_doubledTo;
        QVERIFY2(t.text("lblLastWin") == QString::number(win),
                 qPrintable(QStringLiteral("%1 paid %2, expected %3\n")
                                .arg(QString::fromStdString(name), t.text("lblLastWin"))
                                .arg(win)
                            + where));
        // The results banner shows exactly when the hand has a name.
        QCOMPARE(t.box(QStringLiteral("hand1Results"))->isVisible(), !name.empty());
        QCOMPARE(t.text("lblBet"), QString::number(before.bet));
        m_ledger = std::min(kMaxCredits, m_ledger + win);
    } else if (state.bet() > before.bet) {
        m_ledger -= (state.bet() - before.bet) * state.handsPerDeal();
    }
    QVERIFY2(state.credits() == m_ledger, qPrintable(QStringLiteral("balance %1, ledger %2 after %3\n")
                                                          .arg(state.credits())
                                                          .arg(m_ledger)
                                                          .arg(action)
                                                      + where));
    QCOMPARE(t.text("lblCredits"), QString::number(m_ledger));

    // The controls follow the state table.
    const cPlayState::Phase phase = state.phase();
    const bool dealt = phase == cPlayState::Phase::Dealt;
    const bool betting = phase == cPlayState::Phase::Betting;
    QVERIFY2(dealt == state.dealt(), qPrintable(where));
    // Ready means no bet; betting holds 1 to 4, and a dealt hand holds 1 to 5.
    if (phase == cPlayState::Phase::Ready)
        QCOMPARE(int{state.bet()}, 0);
    if (betting)
        QVERIFY2(state.bet() >= 1 && state.bet() <= 4, qPrintable(where));
    if (dealt)
        QVERIFY2(state.bet() >= 1 && state.bet() <= 5, qPrintable(where));
    if (state.bet() > 0)
        QCOMPARE(t.text("lblBet"), QString::number(state.bet()));
    // Betting, dealing and game changes are locked only while a hand is dealt.
    QVERIFY2(t.button("cmdBetOne")->isEnabled() == !dealt, qPrintable(where));
    QVERIFY2(t.button("cmdMaxBet")->isEnabled() == !dealt, qPrintable(where));
    QVERIFY2(t.button("cmdDeal")->isEnabled() == (dealt || betting), qPrintable(where));
    QVERIFY2(t.button("cmdCashOut")->isEnabled() == !dealt, qPrintable(where));
    for (const constants::GameInfo& game : constants::kGames)
        QVERIFY2(t.selector(game.code)->isEnabled() == !dealt, qPrintable(where));
    for (int i = 0; i < 5; ++i) {
        QVERIFY2(t.holdButton(i)->isEnabled() == dealt, qPrintable(where));
        // The hold buttons show the up picture while a hand is dealt and the disabled one
        // otherwise.
        QVERIFY2(t.holdButton(i)->picture() == (dealt ? constants::imgHoldUp : constants::imgHoldDisabled),
                 qPrintable(QStringLiteral("hold button %1 picture\n").arg(i) + where));
        QVERIFY2(state.canHold() == dealt, qPrintable(where));
    }
    for (const char* always : {"cmdReset", "cmdSpeed", "cmdAbout"})
        QVERIFY2(t.button(always)->isEnabled(), qPrintable(where));
    QVERIFY2(t.soundList()->isEnabled(), qPrintable(where));
    // The sound level takes effect as focus leaves the list, so the two can differ only while it
    // has focus.
    if (!t.soundList()->hasFocus())
        QCOMPARE(int{t.window().soundLevel()}, t.soundList()->currentIndex());

    // The game and its pay table: the picture for the game and lblBet.
    QVERIFY2(constants::gameType == m_game, qPrintable(QStringLiteral("game %1, expected %2\n").arg(constants::gameType).arg(m_game) + where));
    const constants::GameInfo* game = constants::findGame(m_game);
    QVERIFY(game);
    QCOMPARE(int{constants::lastCardIndex}, int{game->lastCardIndex});
    // Deuces count 16 in a wild game and 2 otherwise.
    for (int p = constants::kFirstDeuceIndex; p < constants::kFirstJokerIndex; ++p)
        QCOMPARE(int{constants::deck[p]->getValue()}, game->wildDeuces ? 16 : 2);
    const QString folder = QString::fromLatin1(game->payTableFolder.data(), static_cast<int>(game->payTableFolder.size()));
    QCOMPARE(t.window().payTablePath(), folder);
    const int shownBet = t.text("lblBet").toInt();
    // The pay table of the shown bet, and of 1 when there is none: a bet of 3 gives folder +
    // "3pay.gif".
    const QString payTable = folder + QString::number(shownBet == 0 ? 1 : shownBet) + QStringLiteral("pay.gif");
    QVERIFY2(t.box(QStringLiteral("picPayTable"))->picture() == payTablePicture(payTable),
             qPrintable(payTable + u'\n' + where));

    // The cards: five distinct cards of the game's deck once a hand is out
    // or drawn, each box showing its card; a draw brings back no card of the
    // hand, and held cards stay where they were.
    if (dealt || drew) {
        const auto& shown = state.shownCards();
        std::set<std::int16_t> distinct(shown.begin(), shown.end());
        QVERIFY2(distinct.size() == 5, qPrintable(where));
        for (std::int16_t card : shown)
            QVERIFY2(card >= 0 && card <= game->lastCardIndex, qPrintable(QString::number(card) + u'\n' + where));
        // The card boxes are checked against their cards only when a hand was just dealt or drawn;
        // a click within a dealt hand leaves them as they were.
        const bool revealed = drew || before.phase != cPlayState::Phase::Dealt;
        for (int i = 0; revealed && i < 5; ++i) {
            QVERIFY2(t.card(i)->picture() == t.window().cardManager()->getImage(shown[i]),
                     qPrintable(QStringLiteral("card box %1\n").arg(i) + where));
        }
    }
    if (drew) {
        const auto& shown = state.shownCards();
        for (int i = 0; i < 5; ++i) {
            if (before.held[i]) {
                QVERIFY2(shown[i] == before.dealt[i], qPrintable(where));
                QVERIFY2(t.card(i)->picture() == before.pictures[i], qPrintable(where));
                // A held card keeps its hold mark after the draw.
                QVERIFY2(t.holdMark(i)->isVisible(), qPrintable(where));
            } else {
                // A drawn position shows none of the five cards dealt before.
                for (std::int16_t old : before.dealt)
                    QVERIFY2(shown[i] != old, qPrintable(QStringLiteral("position %1 drew back %2\n").arg(i).arg(old)
                                                         + where));
            }
        }
    }
    // During a dealt hand, the hold marks show exactly the held positions.
    if (dealt) {
        const auto held = state.held();
        for (int i = 0; i < 5; ++i)
            QVERIFY2(t.holdMark(i)->isVisible() == held[i], qPrintable(where));
    }
}

// Builds the application and runs the test's slots in order.
QTEST_MAIN(tst_RandomPlay)
#include "tst_randomplay.moc"
