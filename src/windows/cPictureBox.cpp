#include "windows/cPictureBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

cPictureBox::cPictureBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void cPictureBox::setPicture(const QImage& picture)
{
    m_picture = picture;
    // A picture for a denser screen takes the size of its 1x picture.
    if (m_fitsPicture && !m_picture.isNull())
        resize(m_picture.deviceIndependentSize().toSize());
    update();
}

void cPictureBox::setBackground(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
    setAutoFillBackground(true);
}

void cPictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        // Only a picture whose density differs from the screen's is scaled.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(0, 0, m_picture);
    }
    // Show where the keyboard focus is, but only once the keyboard has moved
    // it: a mouse click on a card should not leave a frame behind.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void cPictureBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed();
}

void cPictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    emit released();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void cPictureBox::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier
        && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
