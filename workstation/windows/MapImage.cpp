#include "MapImage.h"

#include "KestroApplication.h"
#include "Unitmain.h"

#include <QMouseEvent>
#include <QPainter>

TMapImage::TMapImage(Tmainform* form, QWidget* parent) : QWidget(parent), owner(form)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    move(0, 0);
    resize(0, 0);
}

QImage& TMapImage::picture()
{
    return image;
}

void TMapImage::setPicture(const QImage& newImage)
{
    image = newImage;
    pictureChanged();
}

void TMapImage::pictureChanged()
{
    move(0, 0);
    resize(image.size());
    update();
}

void TMapImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), image, event->rect());
}

void TMapImage::mousePressEvent(QMouseEvent* event)
{
    // Every button acts, the right one included; the pop-up menu follows on its own.
    const QPoint at = event->position().toPoint();
    RunStep([&] { owner->Image2MouseDown(event->button(), at.x(), at.y()); });
}

void TMapImage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    RunStep([&] { owner->Image2MouseMove(at.x(), at.y()); });
}
