#include "logbox.h"

#include "accessiblefactory.h"
#include "modalbox.h"

#include <QAccessibleWidget>
#include <QTextCursor>

#include <algorithm>

namespace {

// What assistive technology sees of a log box: multi-line text it can read,
// select and edit as a user can, except while a modal box holds the window.
class LogBoxAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface
{
public:
    explicit LogBoxAccessible(LogBox *box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    { }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiLine = true;
        s.editable = !box()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? box()->toPlainText() : QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && mayEdit())
            edit(0, characterCount(), text);
        else if (t != QAccessible::Value)
            QAccessibleWidget::setText(t, text);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Reading and selecting.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = box()->textCursor();
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return box()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override
    {
        QTextCursor cursor = box()->textCursor();
        cursor.clearSelection();
        box()->setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override
    {
        QTextCursor cursor = at(startOffset);
        cursor.setPosition(bounded(endOffset), QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return box()->textCursor().position(); }
    void setCursorPosition(int position) override { box()->setTextCursor(at(position)); }
    QString text(int startOffset, int endOffset) const override
    {
        return box()->toPlainText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return box()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override
    {
        const QRect caret = box()->cursorRect(at(offset));
        const QRect local(caret.topLeft(), QSize(box()->fontMetrics().averageCharWidth(), caret.height()));
        return {box()->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return box()->cursorForPosition(box()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int, int endIndex) override
    {
        box()->setTextCursor(at(endIndex));
        box()->ensureCursorVisible();
    }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Editing.
    void deleteText(int startOffset, int endOffset) override
    {
        if (mayEdit())
            edit(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString &text) override
    {
        if (mayEdit())
            edit(offset, offset, text);
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (mayEdit())
            edit(startOffset, endOffset, text);
    }

private:
    LogBox *box() const { return static_cast<LogBox *>(widget()); }
    bool mayEdit() const { return !box()->isReadOnly() && box()->isEnabled() && !windowHeld(); }
    int bounded(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor at(int offset) const
    {
        QTextCursor cursor(box()->document());
        cursor.setPosition(bounded(offset));
        return cursor;
    }
    // One edit, undone by one Ctrl+Z, as typing would be.
    void edit(int startOffset, int endOffset, const QString &text)
    {
        QTextCursor cursor = at(startOffset);
        cursor.setPosition(bounded(endOffset), QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }
};

} // namespace

LogBox::LogBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    useAccessibleInterface<LogBox, LogBoxAccessible>();
}

// QPlainTextEdit::clear() also forgets what could be undone.
void LogBox::clearUndoably()
{
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}
