#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A box that shows a picture unscaled from its top-left corner over a plain
// background (a picture for a denser screen, with a device pixel ratio above
// 1, at its size in layout pixels). A box that fits its picture takes the size of each picture it
// is given; the others keep their size and clip the picture. Boxes that act
// as buttons report presses, releases and clicks; one that takes keyboard
// focus is also clicked by the space bar or Enter.
class cPictureBox : public QWidget {
    Q_OBJECT
public:
    // The width of the focus frame along the box's edges.
    static constexpr int kFocusWidth = 3;

    explicit cPictureBox(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

    void setFitsPicture(bool fits) { m_fitsPicture = fits; }
    bool fitsPicture() const { return m_fitsPicture; }

    void setBackground(const QColor& colour);

public slots:
    // What a completed click does, for the keyboard and for assistive
    // technology; nothing while the box is disabled.
    void click();

signals:
    void pressed();
    void released();
    void clicked();
    // A new picture is on show.
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage m_picture;
    bool m_fitsPicture = false;
};
