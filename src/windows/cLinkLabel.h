#pragma once

#include <QLabel>

// A label that reacts to a click of the left mouse button, like a link.
class cLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit cLinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
