#include "table/cFirstPaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

#include <ctime>

namespace {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in kB.
long statusKilobytes(const QByteArray& status, const char* field)
{
    const int at = status.indexOf(field);
    if (at < 0)
        return -1;
    const int end = status.indexOf('\n', at);
    const QByteArray line = status.mid(at + int(qstrlen(field)), end - at - int(qstrlen(field))).trimmed();
    return line.split(' ').front().toLong();
}

// The processor time the program has used so far (all its threads), in ms.
double processorMilliseconds()
{
    timespec used{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0)
        return -1;
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

}  // namespace

void cFirstPaintProbe::installIfAsked(QWidget* window)
{
    if (qEnvironmentVariableIsEmpty("QUINTARA_FIRST_PAINT_PROBE"))
        return;
    window->installEventFilter(new cFirstPaintProbe(window));
}

cFirstPaintProbe::cFirstPaintProbe(QWidget* window) : QObject(window), m_window(window)
{
}

bool cFirstPaintProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // The backing store is flushed to the screen right after this paint;
        // report once control is back in the event loop.
        QTimer::singleShot(0, this, &cFirstPaintProbe::report);
    }
    return QObject::eventFilter(watched, event);
}

void cFirstPaintProbe::report()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    QFile file(QStringLiteral("/proc/self/status"));
    QByteArray status;
    if (file.open(QIODevice::ReadOnly))
        status = file.readAll();
    std::printf("first-paint-ns %lld rss-kb %ld hwm-kb %ld cpu-ms %.1f\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                statusKilobytes(status, "VmRSS:"), statusKilobytes(status, "VmHWM:"), processorMilliseconds());
    std::fflush(stdout);
    // With QUINTARA_FIRST_PAINT_MAPS=<file>, the files mapped at this moment
    // go to <file>, and the program goes on running.
    const QString mapsCopy = qEnvironmentVariable("QUINTARA_FIRST_PAINT_MAPS");
    if (!mapsCopy.isEmpty()) {
        QFile maps(QStringLiteral("/proc/self/smaps"));  // the map, with what each part holds
        QFile copy(mapsCopy);
        if (maps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
            copy.write(maps.readAll());
        return;
    }
    m_window->close();
    QCoreApplication::exit(0);
}
