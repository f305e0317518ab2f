/*
 * Forwards every query and command a feature may use to MainWindow, so a feature holds only this
 * object and never the window. It is a child of the window, so Qt deletes it together with the
 * window. Placement uses the designed areas, moved down by the window's current top band. Commands
 * act only through enabled buttons, exactly as the player's clicks would.
 */
#include "table/cTableInterface.h"

#include "payouts/cGame.h"

#include "evaluation/GameCatalogue.h"
#include "table/MainWindow.h"
#include "windows/frmAbout.h"
#include "windows/cPictureBox.h"

#include <QPushButton>
#include <QShortcut>

cTableInterface::cTableInterface(MainWindow& window)
    : QObject(&window), m_window(window), m_controls{&window, window.controls().picPayTable}
{
    setObjectName(QStringLiteral("tableInterface"));
}

void cTableInterface::place(QWidget* control, cTableArea area) const
{
    // Qt hides a widget whose parent changes, so reparenting only when needed leaves a placed
    // control's visibility as the feature set it.
    if (control->parentWidget() != m_controls.window)
        control->setParent(m_controls.window);
    // For example, with a top band of 40, TitleLine's designed y of 13 becomes 53.
    control->setGeometry(cTableLayout::area(area).translated(0, m_window.topBand()));
}

void cTableInterface::placeAboveCard(QWidget* control, int position) const
{
    if (control->parentWidget() != m_controls.window)
        control->setParent(m_controls.window);
    control->setGeometry(cTableLayout::aboveCard(position).translated(0, m_window.topBand()));
}

QPushButton* cTableInterface::addCommand(const QString& caption, const QString& objectName, cTableArea area,
                                         const QString& toolTip, Qt::Key key, QObject* context,
                                         std::function<void()> run) const
{
    auto* button = new QPushButton(caption, m_controls.window);
    button->setObjectName(objectName);
    place(button, area);
    // Without auto-default, pressing Enter in the window does not press this button.
    button->setAutoDefault(false);
    button->setToolTip(toolTip);
    button->show();
    // run is copied into both lambdas; context is the receiver, so neither the button nor the key
    // calls run once context is destroyed.
    QObject::connect(button, &QPushButton::clicked, context, [run] { run(); });

    auto* shortcut = new QShortcut(QKeySequence(key), m_controls.window);
    // The key works while the table's window is active, even when focus is on one of its children.
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, context, [run] { run(); });
    return button;
}

const cPlayState& cTableInterface::playState() const
{
    return m_window.playState();
}

std::int32_t cTableInterface::currentGame() const
{
    return m_window.playState().selectorCode();
}

const cGame& cTableInterface::game() const
{
    return m_window.game();
}

QString cTableInterface::payTableName() const
{
    return m_window.payTableName();
}

std::optional<std::int16_t> cTableInterface::royalMeter() const
{
    return m_window.royalMeter();
}

bool cTableInterface::choosePayTable(std::int32_t code, const cGame& game, const QString& name,
                                     std::optional<std::int16_t> royalMeter)
{
    return m_window.choosePayTable(code, game, name, royalMeter);
}

std::int16_t cTableInterface::startupBalance() const
{
    return m_window.startupBalance();
}

bool cTableInterface::restoreBalance(std::int16_t balance)
{
    return m_window.restoreBalance(balance);
}

void cTableInterface::winOfferOpened()
{
    m_window.winOfferOpened();
}

namespace {

bool press(QPushButton* button)
{
    // click() emits clicked at once, so the command has run by the time press returns true.
    if (!button->isEnabled())
        return false;
    button->click();
    return true;
}

}  // namespace

bool cTableInterface::dealOrDraw()
{
    return press(m_window.controls().cmdDeal);
}

bool cTableInterface::betOne()
{
    return press(m_window.controls().cmdBetOne);
}

bool cTableInterface::maxBet()
{
    return press(m_window.controls().cmdMaxBet);
}

bool cTableInterface::canDealOrDraw() const
{
    // The same enabled check that press makes, so a true answer means dealOrDraw would act now.
    return m_window.controls().cmdDeal->isEnabled();
}

bool cTableInterface::canBet() const
{
    return m_window.controls().cmdBetOne->isEnabled();
}

void cTableInterface::holdCard(int position)
{
    m_window.holdCard(position);
}

void cTableInterface::setDrawGuard(DrawGuard guard)
{
    m_window.setDrawGuard(std::move(guard));
}

int cTableInterface::handsPerDeal() const
{
    return m_window.playState().handsPerDeal();
}

bool cTableInterface::setHandsPerDeal(int hands)
{
    return m_window.setHandsPerDeal(hands);
}

void cTableInterface::setDrawSettlement(cDrawSettlement* settlement)
{
    m_window.setDrawSettlement(settlement);
}

QRect cTableInterface::reserveTopBand(int height)
{
    return m_window.reserveTopBand(height);
}

void cTableInterface::setWinOffer(WinOffer offer)
{
    m_window.setWinOffer(std::move(offer));
}

void cTableInterface::setLeaveNote(std::function<QString()> note)
{
    m_window.setLeaveNote(std::move(note));
}
