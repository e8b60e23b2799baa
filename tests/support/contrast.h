#pragma once

// How far apart two colours read, as WCAG measures it: 1:1 for the same
// colour up to 21:1 for black on white; 4.5:1 is what text needs. And the
// colours to measure, read off what was drawn: the ground of an area and the
// ink on it.

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <map>

namespace support {

inline double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `area` (logical pixels) of `image` in the image's own pixels.
inline QRect devicePixels(const QImage &image, const QRect &area)
{
    const qreal ratio = image.devicePixelRatio();
    return QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect();
}

// The commonest colour of `area` of `image`: what the rest there is drawn
// on.
inline QColor commonest(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    const QRect pixels = devicePixels(image, area);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    if (counts.empty())
        return {};
    return QColor::fromRgba(
        std::ranges::max_element(counts, [](auto a, auto b) { return a.second < b.second; })->first);
}

// The colour of `area` of `image` that stands out most from `ground`: the
// ink drawn on it.
inline QColor inkOn(const QImage &image, const QRect &area, const QColor &ground)
{
    QColor ink = ground;
    const QRect pixels = devicePixels(image, area);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (contrast(c, ground) > contrast(ink, ground))
                ink = c;
        }
    }
    return ink;
}

} // namespace support
