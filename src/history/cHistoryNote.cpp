/*
 * Builds a hidden label in the table's note line, in small pale-gold plain text, and shows it with
 * a reason when history is off.
 */
#include "history/cHistoryNote.h"

#include "table/cTableInterface.h"

#include <QFontMetrics>

cHistoryNote::cHistoryNote(cTableInterface& table) : QLabel(table.controls().window)
{
    setObjectName(QStringLiteral("lblHistory"));
    table.place(this, cTableArea::NoteLine);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    // Pale gold on the green felt, as quiet as the table's own lettering.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(255, 230, 150));
    setPalette(pal);
    setTextFormat(Qt::PlainText);
    hide();
}

void cHistoryNote::showReason(const QString& text, const QString& detail)
{
    m_reason = text;
    // Cut short to the label's current width; the full text stays in the tool tip, the accessible
    // name and reason().
    setText(fontMetrics().elidedText(text, Qt::ElideMiddle, width()));
    setToolTip(detail.isEmpty() ? text : text + QLatin1Char('\n') + detail);
    setAccessibleName(text);
    show();
}
