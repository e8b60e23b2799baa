#include "logbox.h"

#include "accessiblefactory.h"
#include "modalbox.h"

#include <QAbstractUndoItem>
#include <QHash>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// What assistive technology sees of a log box: multi-line text it can read,
// select and edit as a user can, except while a modal box holds the window.
class LogBoxAccessible : public WidgetAccessible,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface
{
public:
    explicit LogBoxAccessible(LogBox *box)
        : WidgetAccessible(box, QAccessible::EditableText)
    { }

    QAccessible::State state() const override
    {
        QAccessible::State s = WidgetAccessible::state();
        s.multiLine = true;
        s.editable = !box()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? box()->toPlainText() : WidgetAccessible::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && mayEdit())
            edit(0, characterCount(), text);
        else if (t != QAccessible::Value)
            WidgetAccessible::setText(t, text);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return WidgetAccessible::interface_cast(t);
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
        return screenPlace(box()->viewport(), local);
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return box()->cursorForPosition(widgetPoint(box()->viewport(), point)).position();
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

// The step on the document's undo history that stands for a 清空. The
// document undoes it in the middle of its own undo, where no edit may run,
// so the text comes back just after. Its redo does nothing: no redo empties
// saved lines again.
class LogBox::RestoreStep : public QAbstractUndoItem
{
public:
    explicit RestoreStep(LogBox *box)
        : box_(box)
    { }

    void undo() override
    {
        if (LogBox *box = box_) {
            const auto restore = [box] { box->restoreLatest(); };
            QMetaObject::invokeMethod(box, restore, Qt::QueuedConnection);
        }
    }
    void redo() override { }

private:
    QPointer<LogBox> box_;
};

LogBox::LogBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    useAccessibleInterface<LogBox, LogBoxAccessible>();
}

// Turning the undo history off also empties it (the user's edits before the
// write would undo at shifted positions); the steps of the 清空s not yet
// undone go back on it, the latest on top.
template <typename Edit>
void LogBox::writeOffHistory(Edit edit)
{
    QTextDocument *doc = document();
    doc->setUndoRedoEnabled(false);
    edit();
    doc->setUndoRedoEnabled(true);
    for (qsizetype i = 0; i < cleared_.size(); ++i)
        doc->appendUndoItem(new RestoreStep(this));
}

void LogBox::appendSavedLine(const QString &line)
{
    writeOffHistory([&] { appendPlainText(line); });
    savedLines_ << line;
}

int LogBox::clearRestorably()
{
    if (document()->isEmpty())
        return 0;
    // Of the lines saved, those still there as saved: not the blank lines
    // or notes the user typed, nor a saved line the user has changed.
    QHash<QString, int> saved;
    for (const QString &line : std::as_const(savedLines_))
        ++saved[line];
    Cleared took{toPlainText(), {}};
    for (const QString &line : took.text.split(QLatin1Char('\n'))) {
        const auto left = saved.find(line);
        if (left != saved.end() && *left > 0) {
            --*left;
            took.savedLines << line;
        }
    }
    savedLines_.clear();
    cleared_ << took;
    writeOffHistory([this] {
        QTextCursor cursor(document());
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    });
    return int(took.savedLines.size());
}

// The text goes back above what the log holds now: its lines were saved
// before anything saved or typed since, which stays as it is, below.
void LogBox::restoreLatest()
{
    if (cleared_.isEmpty())
        return;
    const Cleared back = cleared_.takeLast();
    writeOffHistory([&] {
        QTextCursor cursor(document());
        cursor.insertText(document()->isEmpty() ? back.text : back.text + QLatin1Char('\n'));
    });
    savedLines_ << back.savedLines;
    Q_EMIT restored();
}
