// A click on a game selector chooses the game the way the core does: the
// table ends with the same game code, deck size and deck as
// constants::selectGame gives, whatever game it leaves, and its pictures
// (the deuces, the pay table) follow.
#include "cTable.h"

#include "assets/cCardManager.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "windows/cPictureBox.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <vector>

namespace {

// The game globals and every card of the deck.
struct GameState {
    std::int32_t gameType;
    std::int16_t lastCardIndex;
    std::array<std::pair<std::int16_t, std::int16_t>, 54> cards;  // value, suit

    bool operator==(const GameState&) const = default;
};

GameState currentState()
{
    GameState state{constants::gameType, constants::lastCardIndex, {}};
    for (std::size_t p = 0; p < state.cards.size(); ++p)
        state.cards[p] = {constants::deck[p]->getValue(), constants::deck[p]->getSuit()};
    return state;
}

QString describe(const GameState& state)
{
    QString text = QStringLiteral("game %1, last card %2, deuces and jokers").arg(state.gameType).arg(state.lastCardIndex);
    for (std::size_t p = 48; p < 54; ++p)
        text += QStringLiteral(" %1/%2").arg(state.cards[p].first).arg(state.cards[p].second);
    return text;
}

QString fromView(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

}  // namespace

class tst_GameSelection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everySelectorChoosesItsGameAsTheCoreDoes();

private:
    QTemporaryDir m_settings;
};

void tst_GameSelection::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
    QVERIFY2(QFileInfo::exists(QStringLiteral("Cards/back.gif")), "the artwork is not built");
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
}

void tst_GameSelection::everySelectorChoosesItsGameAsTheCoreDoes()
{
    cTable table;
    QVERIFY(table.window().startupFailure().isEmpty());
    const cCardManager& pictures = *table.window().cardManager();

    // The deck as it is built: every card but the deuces keeps this.
    constants::buildDeck();
    const GameState built = currentState();
    constants::selectGame(constants::kJacksOrBetter);

    // Games to leave: natural and wild deuces, each deck size.
    const std::vector<std::int32_t> leaving{constants::kJacksOrBetter, constants::kDeucesWild,
                                            constants::kDoubleJokerPoker, constants::kDeucesAndJoker,
                                            constants::kJokerPoker};
    const char* suits = "shdc";
    for (std::int32_t from : leaving) {
        for (const constants::GameInfo& game : constants::kGames) {
            const QByteArray where = QStringLiteral("from %1 to %2").arg(from).arg(game.code).toLatin1();
            table.click(table.selector(from));
            table.click(table.selector(game.code));
            const GameState clicked = currentState();

            // What the core tests expect of the game.
            QVERIFY2(clicked.gameType == game.code, where);
            QVERIFY2(clicked.lastCardIndex == game.lastCardIndex, where);
            for (std::size_t p = 0; p < 54; ++p) {
                const bool deuce = p >= 48 && p < 52;
                const std::int16_t value = deuce ? (game.wildDeuces ? 16 : 2) : built.cards[p].first;
                QVERIFY2(clicked.cards[p].first == value && clicked.cards[p].second == built.cards[p].second,
                         where + " at deck position " + QByteArray::number(static_cast<int>(p)));
            }
            // The pictures follow the deck and the game.
            for (int p = 48; p < 52; ++p) {
                const QString file = QStringLiteral("Cards/%1%2.gif").arg(game.wildDeuces ? 16 : 2).arg(QLatin1Char(suits[p - 48]));
                QVERIFY2(pictures.getImage(static_cast<std::int16_t>(p)) == pictureFile(file), where + " " + file.toLatin1());
            }
            QCOMPARE(table.window().payTablePath(), fromView(game.payTableFolder));
            QVERIFY2(table.box(QStringLiteral("picPayTable"))->picture()
                         == pictureFile(fromView(game.payTableFolder) + QStringLiteral("1pay.gif")),
                     where);

            // The same two choices made by the core alone end in the same state.
            QVERIFY(constants::selectGame(from));
            QVERIFY(constants::selectGame(game.code));
            const GameState chosen = currentState();
            QVERIFY2(clicked == chosen, where + ": table " + describe(clicked).toLatin1() + "; core "
                                            + describe(chosen).toLatin1());
        }
    }
}

QTEST_MAIN(tst_GameSelection)
#include "tst_gameselection.moc"
