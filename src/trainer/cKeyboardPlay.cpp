#include "trainer/cKeyboardPlay.h"

#include "table/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

cKeyboardPlay::cKeyboardPlay(MainWindow& window, std::function<bool()> hint, QObject* parent)
    : QObject(parent), m_window(window), m_hint(std::move(hint)),
      m_deal(window.findChild<QPushButton*>(QStringLiteral("cmdDeal")))
{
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
    for (QWidget* w = widget; w && w != &m_window; w = w->parentWidget()) {
        if (qobject_cast<QComboBox*>(w))
            return false;  // the sound list takes its own keys
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;

    const int k = key->key();
    if (k >= Qt::Key_1 && k <= Qt::Key_5) {
        if (!m_window.playState().dealt() || !m_window.playState().canHold())
            return false;
        if (!key->isAutoRepeat())
            m_window.holdCard(k - Qt::Key_1);
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (!m_deal || !m_deal->isEnabled())
            return false;
        if (!key->isAutoRepeat())
            m_deal->click();
        return true;
    }
    if (k == Qt::Key_H)
        return m_hint && m_hint();
    return false;
}
