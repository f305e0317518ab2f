#pragma once

#include <QObject>

class QWidget;

// Start-up measurement (scripts/measure-startup): once the watched window
// has been painted for the first time and that paint has reached the screen,
// writes one line to standard output and ends the program:
//   first-paint-ns <wall clock, ns since the epoch> rss-kb <resident> hwm-kb <peak resident>
//       cpu-ms <processor time used so far>
// With QUINTARA_FIRST_PAINT_MAPS=<file> it also copies /proc/self/smaps to
// <file> at that moment and leaves the program running.
class cFirstPaintProbe : public QObject {
    Q_OBJECT
public:
    // Watches window when the environment variable QUINTARA_FIRST_PAINT_PROBE
    // is set; otherwise does nothing.
    static void installIfAsked(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit cFirstPaintProbe(QWidget* window);
    void report();

    QWidget* m_window;
    bool m_painted = false;
};
