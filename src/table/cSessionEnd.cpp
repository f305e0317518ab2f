/*
 * Turns SIGTERM and SIGHUP into ended() through a pipe. The handler writes a byte; a
 * QSocketNotifier on the read end runs readPipe on the event loop, which drains the pipe and calls
 * end(). The session manager's commit request reaches end() directly. The write end sits in a
 * process-wide atomic, so only an object that finds it at -1 installs handlers, and its destructor
 * puts the saved ones back.
 */
#include "table/cSessionEnd.h"

#include <QGuiApplication>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <iterator>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// The pipe's write end while an object handles the signals; -1 otherwise.
// A lock-free atomic, so that the handler may read it.
std::atomic<int> g_writeEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction g_previous[std::size(kSignals)];

extern "C" void onEndSignal(int)
{
    // write may change errno under the code the signal interrupted, so it is put back.
    const int savedErrno = errno;
    const int fd = g_writeEnd.load();
    if (fd >= 0) {
        const char byte = 1;
        // A full pipe already holds the news.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

cSessionEnd::cSessionEnd(QObject* parent) : QObject(parent)
{
#if QT_CONFIG(sessionmanager)
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { commitData(); });
#endif
    // Another object owns the signals; this one still answers the commit request.
    if (g_writeEnd.load() >= 0)
        return;
    int ends[2];
    // Non-blocking ends keep a full pipe from stalling the handler and let the drain loop stop
    // once the pipe is empty.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readEnd = ends[0];
    g_writeEnd.store(ends[1]);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART lets system calls the signal interrupts resume.
        action.sa_flags = SA_RESTART;
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    }
    m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &cSessionEnd::readPipe);
}

cSessionEnd::~cSessionEnd()
{
    if (!m_notifier)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    const int writeEnd = g_writeEnd.exchange(-1);
    ::close(writeEnd);
    delete m_notifier;
    ::close(m_readEnd);
}

void cSessionEnd::readPipe()
{
    char bytes[64];
    bool signalled = false;
    // Reads until the pipe is empty, so a burst of signals yields one call to end().
    while (::read(m_readEnd, bytes, sizeof bytes) > 0)
        signalled = true;
    if (signalled)
        end();
}

void cSessionEnd::commitData()
{
    end();
}

void cSessionEnd::end()
{
    // Later signals or requests after the first do nothing.
    if (m_ended)
        return;
    m_ended = true;
    emit ended();
}
