#pragma once

#include <QPushButton>

// A push button whose access key (Alt and the underlined letter) acts like a
// click: the button takes the keyboard focus first and is then clicked. The
// control that had the focus therefore finishes its editing, and its
// focus-out handling (the sound level list's validation) runs before the
// command does, just as when the button is clicked with the mouse.
class cCommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit cCommandButton(const QString& text, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};
