#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QStringList>

// A log of saved draws: the user's own text to read, copy and edit freely,
// by the keyboard, the mouse or assistive technology, and undo. While a
// message or dialog holds the window, nothing may edit it, and an
// accessibility client, which Qt's modality does not hold back, is refused
// here.
//
// What the program writes (a saved line, 清空, the return of what 清空
// took) is kept off the document's undo history, so that no undo or redo,
// by any path, takes a saved line away; each such write also ends the
// history of the user's edits before it, whose positions it would shift.
// What 清空 took comes back as one more step at the bottom of that history:
// the document's undo reaches it, from the keys, the context menu or
// anywhere else, after the user's edits since.
class LogBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit LogBox(QWidget *parent = nullptr);

    // Appends a line the program saved.
    void appendSavedLine(const QString &line);
    // Empties the log; an undo brings the text back. Returns how many of
    // its lines are lines the program saved, as saved.
    int clearRestorably();

Q_SIGNALS:
    // What a 清空 took is back.
    void restored();

private:
    class RestoreStep;
    struct Cleared {
        QString text;
        QStringList savedLines;
    };

    // Runs `edit` on the document off its undo history, then puts a restore
    // step on the history for each 清空 still to undo.
    template <typename Edit>
    void writeOffHistory(Edit edit);
    // Brings back what the latest 清空 still to undo took.
    void restoreLatest();

    QStringList savedLines_; // lines appended since the log was last emptied, or brought back
    QList<Cleared> cleared_; // what each 清空 took, oldest first, until an undo brings it back
};
