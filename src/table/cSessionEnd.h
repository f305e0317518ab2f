#pragma once

#include <QObject>

class QSocketNotifier;

// The ends of a session that leave no room for a question: SIGTERM (the
// system or a service manager stopping the program), SIGHUP (the terminal
// or the login session going away) and the session manager's request to
// save before the desktop logs out or shuts down
// (QGuiApplication::commitDataRequest). Each becomes the signal ended(),
// once, on the thread that made the object.
//
// The signal handlers only write a byte to a pipe, which a QSocketNotifier
// watches: nothing of Qt, no allocation and no lock runs inside a handler.
// One object at a time handles the signals; the handlers that were in place
// before come back when it goes.
class cSessionEnd : public QObject {
    Q_OBJECT
public:
    explicit cSessionEnd(QObject* parent = nullptr);
    ~cSessionEnd() override;
    cSessionEnd(const cSessionEnd&) = delete;
    cSessionEnd& operator=(const cSessionEnd&) = delete;

    // Whether this object handles SIGTERM and SIGHUP (false when another
    // one does, or the pipe could not be made).
    bool handlesSignals() const { return m_notifier != nullptr; }

    // What the session manager's request to save does.
    void commitData();

signals:
    void ended();

private:
    void readPipe();
    void end();

    QSocketNotifier* m_notifier = nullptr;
    int m_readEnd = -1;
    bool m_ended = false;
};
