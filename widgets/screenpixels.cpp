#include "screenpixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// A widget's scale, and the point it scales from: the top left of its
// screen, which Qt keeps in the screen's own pixels.
struct Scale {
    qreal factor;
    QPointF origin;
};

Scale scaleOf(const QWidget *widget)
{
    const QScreen *screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    const qreal factor = widget ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    return {factor, screen ? QPointF(screen->geometry().topLeft()) : QPointF()};
}

} // namespace

QRect toScreenPixels(const QRect &rect, const QWidget *widget)
{
    const Scale scale = scaleOf(widget);
    if (rect.isNull() || qFuzzyCompare(scale.factor, 1))
        return rect;
    const QPointF topLeft = scale.origin + (QPointF(rect.topLeft()) - scale.origin) * scale.factor;
    return {topLeft.toPoint(), (QSizeF(rect.size()) * scale.factor).toSize()};
}

QRect screenPlace(const QWidget *widget, const QRect &local)
{
    return toScreenPixels({widget->mapToGlobal(local.topLeft()), local.size()}, widget);
}

QPoint widgetPoint(const QWidget *widget, const QPoint &point)
{
    const Scale scale = scaleOf(widget);
    return widget->mapFromGlobal((scale.origin + (QPointF(point) - scale.origin) / scale.factor).toPoint());
}
