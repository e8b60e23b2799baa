#include "balldisplay.h"

#include "accessiblefactory.h"

#include <QPainter>

namespace {

// Screen readers review a window by the text of what is in it; a plain label
// offers its name alone.
class BallDisplayAccessible : public ReadableWidgetAccessible
{
public:
    explicit BallDisplayAccessible(BallDisplay *display)
        : ReadableWidgetAccessible(display, QAccessible::StaticText)
    { }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? content() : WidgetAccessible::text(t);
    }
    using ReadableWidgetAccessible::text;

protected:
    QString content() const override { return static_cast<const BallDisplay *>(widget())->settledText(); }
};

} // namespace

BallDisplay::BallDisplay(QWidget *parent)
    : QLabel(parent)
{
    useAccessibleInterface<BallDisplay, BallDisplayAccessible>();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BallDisplay::setSettledText(const QString &text)
{
    if (text == settledText_)
        return;
    QAccessibleTextUpdateEvent changed(this, 0, settledText_, text);
    settledText_ = text;
    QAccessible::updateAccessibility(&changed);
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
