#include "resultbox.h"

#include "accessiblefactory.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QRectF>
#include <QTimer>

namespace {

// What assistive technology sees of a result box: text that can be read,
// selected and copied, with no editable-text interface and no settable value.
// The selection the box makes itself as the keyboard brings the focus in,
// and drops as the focus leaves, it does not report: a screen reader would
// say "selected" on every visit and "unselected" on every departure.
class ResultBoxAccessible : public WidgetAccessible, public QAccessibleTextInterface
{
public:
    explicit ResultBoxAccessible(ResultBox *box)
        : WidgetAccessible(box, QAccessible::EditableText)
    { }

    QAccessible::State state() const override
    {
        QAccessible::State s = WidgetAccessible::state();
        s.readOnly = true;
        s.editable = false;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? box()->text() : WidgetAccessible::text(t);
    }

    void setText(QAccessible::Text, const QString &) override { }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return WidgetAccessible::interface_cast(t);
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && reported()) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return reported() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        box()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }

    // Each character where the box draws it, the caret past the last one
    // included: measured along the text from the caret, which scrolls with
    // the text and keeps the box's margins and alignment. The box draws its
    // caret at the text's advance rounded to a pixel, so the text starts
    // that rounded advance before it.
    QRect characterRect(int offset) const override
    {
        const QString text = box()->text();
        if (offset < 0 || offset > text.size())
            return {};
        const QFontMetricsF metrics(box()->font());
        const QRectF caret = box()->caretRect();
        const qreal origin
            = caret.center().x() - qRound(metrics.horizontalAdvance(text.left(box()->cursorPosition())));
        const qreal width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
        const QRectF local(origin + metrics.horizontalAdvance(text.left(offset)), caret.top(), width,
                           caret.height() - 1);
        return screenPlace(box(), local.toRect());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return box()->cursorPositionAt(widgetPoint(box(), point));
    }
    void scrollToSubstring(int, int endIndex) override { box()->setCursorPosition(endIndex); }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    ResultBox *box() const { return static_cast<ResultBox *>(widget()); }
    bool reported() const { return box()->hasSelectedText() && !box()->selectedOnArrival(); }
};

} // namespace

ResultBox::ResultBox(QWidget *parent)
    : QLineEdit(parent)
{
    useAccessibleInterface<ResultBox, ResultBoxAccessible>();
    setReadOnly(true);
    // Any other selection is the user's, or none.
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (!hasSelectedText() || selectedText() != text())
            selectedOnArrival_ = false;
    });
}

// A screen reader takes the first event it gets from a box for the focus
// arriving, and then says neither name nor role. A box reached by Tab
// selects its whole text, and Qt reports that selection before the focus,
// so an empty box went unheard. The box takes the focus first and selects
// its text right after, as soon as the focus is known.
void ResultBox::focusInEvent(QFocusEvent *event)
{
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason: {
        QFocusEvent unselected(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&unselected);
        QTimer::singleShot(0, this, [this] {
            if (hasFocus() && !hasSelectedText() && !text().isEmpty()) {
                selectedOnArrival_ = true;
                selectAll();
            }
        });
        break;
    }
    default: QLineEdit::focusInEvent(event);
    }
}
