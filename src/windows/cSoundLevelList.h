#pragma once

#include <QComboBox>

// The sound-level list. While it has the focus only the arrow keys and Page
// Up/Down step through the levels (Space, F4 and Alt+Down open it); every
// other key goes on to the window, so typing a digit or a letter never
// changes the level by accident and the table's own keys keep working. A
// level chosen from the open list, or with the mouse wheel, is announced by
// levelChosen, after which the window takes the focus back. The level
// takes effect (levelCommitted) when the focus leaves the list for another
// control, not while its list is open.
class cSoundLevelList : public QComboBox {
    Q_OBJECT
public:
    explicit cSoundLevelList(QWidget* parent = nullptr);

    // The six levels, "0 - Mute" to "5 - Always!", in this order.
    void addLevels();

signals:
    // The player chose a level with the mouse or from the open list (not
    // by stepping with the keys while the list stays closed).
    void levelChosen();
    // The focus left the list for another control: the level on show counts.
    void levelCommitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_stepping = false;  // a key press is stepping through the levels
};
