#include "windows/cSoundLevelList.h"

#include <QKeyEvent>

namespace {

// The keys the closed list takes itself.
bool isListKey(const QKeyEvent& event)
{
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
    m_stepping = true;
    QComboBox::keyPressEvent(event);
    m_stepping = false;
}
