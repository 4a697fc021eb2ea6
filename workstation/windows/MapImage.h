#pragma once

#include <QImage>
#include <QWidget>

class Tmainform;

// The map picture: sits at the top-left corner of the client area, takes the size of its
// picture and hands mouse presses and moves to the main window in picture pixels.
class TMapImage final : public QWidget {
    Q_OBJECT
public:
    explicit TMapImage(Tmainform* form, QWidget* parent);

    QImage& picture();
    void setPicture(const QImage& image);
    // After drawing into picture(): resize to it and repaint.
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Tmainform* owner;
    QImage image;
};
