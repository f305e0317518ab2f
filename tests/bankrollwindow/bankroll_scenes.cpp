// The scenes of the README's pictures of the Bankroll window, on the real
// table with the game chosen there, on the display it is given
// (scripts/bankroll-screenshot runs it under Xvfb):
//   bankroll_scenes jacks    9/6 Jacks or Better, 1 % cash-back, 200 bets
//                            ($250 at a quarter a credit), a trip of 5,000 hands
//   bankroll_scenes deuces   full-pay Deuces Wild, no cash-back, the same
//                            bankroll and trip
// The Bankroll window alone is shown, at the screen's top left; "ready" is
// printed once its figures are. It stays until it is closed.
#include "cTable.h"

#include "bankrollwindow/BankrollWindow.h"
#include "bankrollwindow/cBankrollFeature.h"
#include "bankrollwindow/frmBankroll.h"
#include "evaluation/GameCatalogue.h"
#include "table/MainWindow.h"
#include "table/cTableInterface.h"
#include "windows/cPictureBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintara"));
    const QString scene = QApplication::arguments().value(1);
    if (!QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)) || (scene != "jacks" && scene != "deuces"))
        return 1;

    cTable table;
    if (scene == QLatin1String("deuces"))
        table.click(table.selector(constants::kDeucesWild));
    auto* feature = new cBankrollFeature(table.window().tableInterface(), &openBankrollWindow);
    table.window().hide();
    feature->showBankroll();
    auto* window = static_cast<frmBankroll*>(feature->bankrollWindow());
    window->move(0, 0);
    window->findChild<QDoubleSpinBox*>(QStringLiteral("spnCashback"))->setValue(scene == "jacks" ? 1.0 : 0.0);
    window->findChild<QComboBox*>(QStringLiteral("cboUnit"))->setCurrentIndex(1);
    window->findChild<QDoubleSpinBox*>(QStringLiteral("spnBankroll"))->setValue(250);
    window->findChild<QSpinBox*>(QStringLiteral("spnTrip"))->setValue(5000);
    QObject::connect(window, &frmBankroll::figuresShown, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return app.exec();
}
