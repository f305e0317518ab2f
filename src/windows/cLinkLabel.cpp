/*
 * A label that shows a pointing-hand cursor and emits clicked when the left button is released
 * over it.
 */
#include "windows/cLinkLabel.h"

#include <QMouseEvent>

cLinkLabel::cLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void cLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the label cancels the click, as on a button; every other release goes to
    // QLabel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}
