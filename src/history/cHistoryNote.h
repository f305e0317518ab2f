#pragma once

#include <QLabel>
#include <QString>

class cTableInterface;

// The quiet line on the felt under the hold buttons that tells the player
// the hand history is off, and why: "History is off: the history file is
// read-only." It is hidden until then, and looks like part of the table.
// A text too long for the line is cut short in its middle; the whole text
// is the tool tip and what a screen reader reads.
class cHistoryNote : public QLabel {
public:
    // Becomes a child of the table's window, in its note line.
    explicit cHistoryNote(cTableInterface& table);

    // Shows text; detail (a path, the system's words) goes into the tool tip.
    void showReason(const QString& text, const QString& detail = {});
    // The text as given, whether or not it had to be cut short.
    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};
