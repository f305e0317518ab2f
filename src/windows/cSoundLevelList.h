#pragma once

#include <QComboBox>

// The sound-level list. While it has the focus only the arrow keys and Page
// Up/Down step through the levels (Space, F4 and Alt+Down open it); every
// other key goes on to the window, so typing a digit or a letter never
// changes the level by accident and the table's own keys keep working. A
// level chosen from the open list, or with the mouse wheel, is announced by
// levelChosen, after which the window takes the focus back.
class cSoundLevelList : public QComboBox {
    Q_OBJECT
public:
    explicit cSoundLevelList(QWidget* parent = nullptr);

signals:
    // The player chose a level with the mouse or from the open list (not
    // by stepping with the keys while the list stays closed).
    void levelChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_stepping = false;  // a key press is stepping through the levels
};
