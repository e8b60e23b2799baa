#include "shape.h"

#include <QPainter>

Shape::Shape(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::setPenColor(const QColor &color)
{
    penColor_ = color;
    update();
}

void Shape::setDotted(bool dotted)
{
    dotted_ = dotted;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(penColor_, 1, dotted_ ? Qt::DotLine : Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline());
}

// Corner ellipses a quarter of the shorter side across, as classic rounded
// rectangles have; on pixel centres, so the one-pixel pen stays inside.
QPainterPath Shape::outline() const
{
    const qreal radius = qMin(width(), height()) / 8.0;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    return path;
}
