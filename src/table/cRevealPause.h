#pragma once

#include <functional>

class QEventLoop;

// The wait after each card a deal or a draw reveals. By default a local event
// loop: the window keeps painting while the card stays on show, and clicks
// and keys wait until the reveal is over. Tests put a handler in its place
// that records the pauses without waiting. Once the window closes, a reveal
// in progress finishes without further pauses.
class cRevealPause {
public:
    using Handler = std::function<void(int milliseconds)>;
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    void wait(int milliseconds);
    // The window closes: a pause in progress ends, and later ones are skipped.
    void stop();

private:
    Handler m_handler;
    QEventLoop* m_loop = nullptr;
    bool m_stopped = false;
};
