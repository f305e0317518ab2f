#include "trainer/cKeyboardPlay.h"

#include "table/cPlayState.h"
#include "table/cTableInterface.h"
#include "windows/cPictureBox.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

cKeyboardPlay::cKeyboardPlay(cTableInterface& table, std::function<bool()> hint, QObject* parent)
    : QObject(parent), m_table(table), m_hint(std::move(hint))
{
    connect(&table, &cTableInterface::handSettled, this, [this](const cHandSnapshot& hand) { m_lastBet = hand.bet; });
    // Keys reach the focused control first; the filter sees them before it
    // does, whichever control of the table has the focus.
    qApp->installEventFilter(this);
}

namespace {

// Keys typed in the table's window play it, and so do those typed in a tool
// window of it (the Strategy window), as the table's own shortcuts do.
bool playsTheTable(const QWidget* typedIn, const QWidget* table)
{
    if (typedIn == table)
        return true;
    return typedIn->windowType() == Qt::Tool && typedIn->parentWidget()
           && typedIn->parentWidget()->window() == table;
}

}  // namespace

bool cKeyboardPlay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    QWidget* window = m_table.controls().window;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !playsTheTable(widget->window(), window))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    bool inList = false;
    for (QWidget* w = widget; w && w != window && !w->isWindow(); w = w->parentWidget())
        inList = inList || qobject_cast<QComboBox*>(w) != nullptr;
    // A key for the table typed in the sound list: the table takes the
    // focus first, and the level picked in the list with it.
    const auto toTable = [window, inList] {
        if (inList)
            window->setFocus(Qt::OtherFocusReason);
    };

    const int k = key->key();
    if (k >= Qt::Key_1 && k <= Qt::Key_5) {
        if (!m_table.playState().dealt() || !m_table.playState().canHold())
            return false;
        toTable();
        if (!key->isAutoRepeat())
            m_table.holdCard(k - Qt::Key_1);
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (key->isAutoRepeat())
            return m_table.canDealOrDraw();
        if (m_table.canDealOrDraw()) {
            toTable();
            return m_table.dealOrDraw();
        }
        // A game selector (or card) the keyboard moved to takes Enter as
        // its own press, as Space.
        if (qobject_cast<cPictureBox*>(widget) && widget->isEnabled()
            && window->testAttribute(Qt::WA_KeyboardFocusChange))
            return false;
        toTable();
        return betAgainAndDeal();
    }
    if (k == Qt::Key_H) {
        if (!m_hint)
            return false;
        toTable();
        return m_hint();
    }
    return false;
}

bool cKeyboardPlay::betAgainAndDeal()
{
    const cPlayState& state = m_table.playState();
    if (m_lastBet <= 0 || state.phase() != cPlayState::Phase::Ready
        || state.credits() < m_lastBet * state.handsPerDeal()
        || !m_table.canBet())
        return false;
    if (m_lastBet >= cPlayState::kMaxBet) {
        m_table.maxBet();  // five credits and the deal
        return true;
    }
    for (int i = 0; i < m_lastBet; ++i)
        m_table.betOne();
    if (!state.dealt())
        m_table.dealOrDraw();
    return true;
}
