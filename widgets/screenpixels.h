#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Qt lays out and places widgets in its own pixels; at a scale
// (QT_SCALE_FACTOR, Xft.dpi, a Wayland output's) the screen's own pixels
// are those times the window's device pixel ratio. Assistive technology
// places things in the screen's pixels (a magnifier follows the focus
// there, a screen reader's review orders and clips by them), but Qt's
// accessibility bridge passes on what an interface tells unconverted, so
// each interface of the program converts its places itself.

// `rect`, a place on the screen in Qt's pixels near `widget`, in the
// screen's own pixels. No place (a null rect: a widget not shown) stays so.
QRect toScreenPixels(const QRect &rect, const QWidget *widget);

// `local`, a place in `widget`'s own coordinates, on the screen in its own
// pixels.
QRect screenPlace(const QWidget *widget, const QRect &local);

// `point`, in the screen's own pixels, in `widget`'s own coordinates.
QPoint widgetPoint(const QWidget *widget, const QPoint &point);
