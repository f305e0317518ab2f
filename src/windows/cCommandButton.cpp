#include "windows/cCommandButton.h"

#include <QShortcutEvent>

cCommandButton::cCommandButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

bool cCommandButton::event(QEvent* event)
{
    // Two buttons of one window sharing a letter keep the toolkit's own
    // behaviour: the key only moves the focus between them.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        if (isEnabled()) {
            if (focusPolicy() != Qt::NoFocus)
                setFocus(Qt::ShortcutFocusReason);
            click();
        }
        return true;
    }
    return QPushButton::event(event);
}
