#include "balldisplay.h"

#include "accessiblefactory.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

// Screen readers review a window by the text of what is in it; a plain label
// offers its name alone.
class BallDisplayAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit BallDisplayAccessible(BallDisplay *display)
        : QAccessibleWidget(display, QAccessible::StaticText)
    { }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? settled() : QAccessibleWidget::text(t);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return settled().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(settled().size()); }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint &) const override { return 0; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString settled() const { return static_cast<const BallDisplay *>(widget())->settledText(); }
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
