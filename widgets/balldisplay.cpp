#include "balldisplay.h"

#include <QPainter>

BallDisplay::BallDisplay(QWidget *parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// An opaque widget gets no styled background from Qt, so it fills its own
// with the colour its style sheet sets, then draws its text as a label does.
void BallDisplay::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().brush(backgroundRole()));
    }
    QLabel::paintEvent(event);
}
