#include "windows/cPictureBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

cPictureBox::cPictureBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void cPictureBox::setPicture(const QImage& picture)
{
    m_picture = picture;
    emit pictureChanged();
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
    // it: a mouse click on a card should not leave a frame behind. A thick
    // frame of black and white dashes, the desktop's own sign of the focus,
    // stands out on the white cards, the felt and the coloured selectors
    // alike, and never reads as the gold frame that marks the chosen game.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        const QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(QPen(Qt::white, kFocusWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(frame);
        QPen dashes(Qt::black, kFocusWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        dashes.setDashPattern({2, 2});  // in widths of the pen: 6 pixels black, 6 white
        painter.setPen(dashes);
        painter.drawRect(frame);
    }
}

void cPictureBox::click()
{
    if (isEnabled())
        emit clicked();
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
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}
