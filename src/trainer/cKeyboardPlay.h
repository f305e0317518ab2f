#pragma once

#include <QObject>

#include <functional>

class MainWindow;
class QPushButton;

// Plays the table from the keyboard: keys 1 to 5 hold or release cards 1 to
// 5 while a hand is dealt, Enter (either one) presses Deal/Draw while it is
// enabled, and H asks for a hint. Keys typed in the sound-level list, in a
// dialog, or with Ctrl, Alt or Meta go where they always went, so the
// design's access keys keep working.
class cKeyboardPlay : public QObject {
    Q_OBJECT
public:
    // hint is called for H and answers whether it could give one.
    cKeyboardPlay(MainWindow& window, std::function<bool()> hint, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow& m_window;
    std::function<bool()> m_hint;
    QPushButton* m_deal;
};
