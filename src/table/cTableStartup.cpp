#include "table/cTableStartup.h"

#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "evaluation/cHandEvaluator.h"
#include "payouts/cCashier.h"
#include "settings/GameSettings.h"
#include "sound/frmSoundManager.h"
#include "table/cPayTablesOnShow.h"
#include "table/cPlayState.h"
#include "table/cStoredValues.h"
#include "table/cTableDisplay.h"
#include "windows/MessageBox.h"
#include "windows/cSoundLevelList.h"
#include "windows/cTableControls.h"

#include <QTimer>
#include <QWidget>

cTableStartup::cTableStartup() = default;
cTableStartup::~cTableStartup() = default;

void cTableStartup::run(const Table& table)
{
    try {
        runSteps(table);
    } catch (const std::exception& failure) {
        m_failure = constants::failureText(failure);
        // A balance already read from the store is the player's: a damaged
        // entry after it (a sound level, a sound number) does not cost it.
        if (!table.stored.balanceFromStore())
            table.state.setCredits(1000);
        table.display.showCounters();
    }
    // A damaged settings file, read line by line at the start-up, is named
    // to the player once the table is up.
    QWidget* window = &table.window;
    QTimer::singleShot(0, window, [window] {
        if (const std::optional<QString> notice = takeSettingsRepairNotice())
            constants::showMessage(window, *notice);
    });
}

void cTableStartup::runSteps(const Table& table)
{
    m_sound = std::make_unique<frmSoundManager>();

    table.display.readButtons();

    m_evaluator = std::make_unique<cHandEvaluator>();
    m_evaluator->HE_Initialize();

    constants::buildDeck();
    m_deckBuilt = true;

    table.display.pictures().readCardBack();
    table.state.resetHand();
    table.display.showCardBacks();

    table.display.pictures().readCards(constants::deck);

    m_cashier = std::make_unique<cCashier>();

    // The designed entry points follow the game in play.
    constants::selectGame(constants::kJacksOrBetter);
    table.state.setGame(table.payTables.tables().game(constants::kJacksOrBetter));
    table.payTables.setFolder(cPayTablesOnShow::folderOf(*constants::findGame(constants::kJacksOrBetter)));
    table.display.showChosenGame();

    table.state.setCredits(table.stored.readBalance());

    table.payTables.show();

    table.display.showHoldButtons(false);
    table.display.clearHoldMarks();
    table.display.hideResult();

    table.controls.cboPlaySounds->addLevels();
    table.controls.cboPlaySounds->setCurrentIndex(table.stored.readSoundLevel());

    m_sound->setPlayStatus(table.stored.soundLevel() > 0);
    m_sound->pumpTheJam(QStringLiteral("startup"));

    table.nextSpeed();
    table.nextSpeed();
}
