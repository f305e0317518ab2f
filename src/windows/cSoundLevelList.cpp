/*
 * Routes the sound-level list's keys and focus changes. keyPressEvent passes only the keys
 * isListKey accepts to QComboBox and raises m_stepping around that call, so the activated handler
 * wired in the constructor emits levelChosen only for choices not made by a key press.
 * focusOutEvent emits levelCommitted unless the focus left for the list's own popup or another
 * window.
 */
#include "windows/cSoundLevelList.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// The keys the closed list takes itself.
bool isListKey(const QKeyEvent& event)
{
    // Dropping KeypadModifier lets the arrow and Page keys of the numeric keypad count like the
    // main ones.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        return modifiers == Qt::NoModifier || modifiers == Qt::AltModifier;  // Alt opens the list
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
    case Qt::Key_F4:
        return modifiers == Qt::NoModifier;
    default:
        return false;
    }
}

}  // namespace

cSoundLevelList::cSoundLevelList(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] {
        if (!m_stepping)
            emit levelChosen();
    });
}

void cSoundLevelList::keyPressEvent(QKeyEvent* event)
{
    if (!isListKey(*event)) {
        event->ignore();  // on to the window
        return;
    }
    // The flag is up only for the base handler's call, so an activated signal raised by an arrow
    // or Page key in it is not announced; a choice made later in a popup opened by Space or F4
    // arrives after the flag is cleared.
    m_stepping = true;
    QComboBox::keyPressEvent(event);
    m_stepping = false;
}

void cSoundLevelList::addLevels()
{
    addItems({QStringLiteral("0 - Mute"), QStringLiteral("1 - Little"), QStringLiteral("2 - A Bit"),
              QStringLiteral("3 - Some"), QStringLiteral("4 - More"), QStringLiteral("5 - Always!")});
}

void cSoundLevelList::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Opening the popup and switching windows both take the focus away without committing the
    // level on show.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        emit levelCommitted();
    QComboBox::focusOutEvent(event);
}
