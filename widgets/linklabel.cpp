/*
 * Turns a label into a control that reports its use through signals: a left click, a key press and
 * an accessibility client's press each end in activated(), and what follows is up to whoever
 * connects to it. The accessible object keeps no copy of the text but reads the label at each
 * query.
 */
#include "linklabel.h"

#include "accessiblefactory.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

// Focusable, the label's text goes through a text control of Qt's, which
// reports its changes as text events: the link offers its text to read.
class LinkLabelAccessible : public ReadableWidgetAccessible
{
public:
    explicit LinkLabelAccessible(LinkLabel *label)
        : ReadableWidgetAccessible(label, QAccessible::Link)
    { }

    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const LinkLabel *>(widget());
        switch (t) {
        // A name set on the label wins over its text; the value is the shown text either way.
        case QAccessible::Name:
            return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
        case QAccessible::Value: return label->text();
        default: return WidgetAccessible::text(t);
        }
    }
    using ReadableWidgetAccessible::text;

    QAccessible::State state() const override
    {
        QAccessible::State s = WidgetAccessible::state();
        s.linked = true;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &actionName) override
    {
        // A client's press is a direct call, not an input event, so Qt's holding back of input
        // from a disabled widget does not cover it.
        if (actionName == pressAction() && widget()->isEnabled())
            Q_EMIT static_cast<LinkLabel *>(widget())->activated();
    }

protected:
    QString content() const override { return static_cast<const LinkLabel *>(widget())->text(); }
};

} // namespace

LinkLabel::LinkLabel(QWidget *parent)
    : QLabel(parent)
{
    useAccessibleInterface<LinkLabel, LinkLabelAccessible>();
    // A QLabel takes no focus by default, and without it keyPressEvent() would get no keys.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    Q_EMIT entered();
}

void LinkLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    Q_EMIT left();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Qt sends the release to the widget that was pressed, wherever the pointer is by then. On a
    // label 80 wide, a release at x = 95 activates nothing, so dragging off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT activated();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: Q_EMIT activated(); break;
    default: QLabel::keyPressEvent(event);
    }
}

// A label draws no focus of its own; a link reached by Tab must show it.
void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
