/*
 * Pauses a reveal through the test handler if one is set; otherwise through a local event loop
 * that a one-shot timer or stop() quits.
 */
#include "table/cRevealPause.h"

#include <QEventLoop>
#include <QTimer>

void cRevealPause::wait(int milliseconds)
{
    // The handler receives every pause, including zero and those after stop().
    if (m_handler) {
        m_handler(milliseconds);
        return;
    }
    if (milliseconds <= 0 || m_stopped)
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    m_loop = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_loop = nullptr;
}

void cRevealPause::stop()
{
    m_stopped = true;
    if (m_loop)
        m_loop->quit();
}
