#include "trainer/cKeyboardPlay.h"

#include "table/MainWindow.h"
#include "windows/cPictureBox.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

cKeyboardPlay::cKeyboardPlay(MainWindow& window, std::function<bool()> hint, QObject* parent)
    : QObject(parent), m_window(window), m_hint(std::move(hint)),
      m_deal(window.findChild<QPushButton*>(QStringLiteral("cmdDeal"))),
      m_betOne(window.findChild<QPushButton*>(QStringLiteral("cmdBetOne"))),
      m_maxBet(window.findChild<QPushButton*>(QStringLiteral("cmdMaxBet")))
{
    connect(&window, &MainWindow::handSettled, this, [this](const cHandSnapshot& hand) { m_lastBet = hand.bet; });
    // Keys reach the focused control first; the filter sees them before it
    // does, whichever control of the table has the focus.
    qApp->installEventFilter(this);
}

bool cKeyboardPlay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    bool inList = false;
    for (QWidget* w = widget; w && w != &m_window; w = w->parentWidget())
        inList = inList || qobject_cast<QComboBox*>(w) != nullptr;
    // A key for the table typed in the sound list: the table takes the
    // focus first, and the level picked in the list with it.
    const auto toTable = [this, inList] {
        if (inList)
            m_window.setFocus(Qt::OtherFocusReason);
    };

    const int k = key->key();
    if (k >= Qt::Key_1 && k <= Qt::Key_5) {
        if (!m_window.playState().dealt() || !m_window.playState().canHold())
            return false;
        toTable();
        if (!key->isAutoRepeat())
            m_window.holdCard(k - Qt::Key_1);
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (key->isAutoRepeat())
            return m_deal && m_deal->isEnabled();
        if (m_deal && m_deal->isEnabled()) {
            toTable();
            m_deal->click();
            return true;
        }
        // A game selector (or card) the keyboard moved to takes Enter as
        // its own press, as Space.
        if (qobject_cast<cPictureBox*>(widget) && widget->isEnabled()
            && m_window.testAttribute(Qt::WA_KeyboardFocusChange))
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
    const cPlayState& state = m_window.playState();
    if (m_lastBet <= 0 || state.phase() != cPlayState::Phase::Ready || state.credits() < m_lastBet || !m_betOne
        || !m_maxBet || !m_deal || !m_betOne->isEnabled())
        return false;
    if (m_lastBet >= cPlayState::kMaxBet) {
        m_maxBet->click();  // five credits and the deal
        return true;
    }
    for (int i = 0; i < m_lastBet; ++i)
        m_betOne->click();
    if (m_deal->isEnabled() && !state.dealt())
        m_deal->click();
    return true;
}
