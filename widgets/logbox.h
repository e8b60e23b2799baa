#pragma once

#include <QPlainTextEdit>

// A log of saved draws: the user's own text to read, copy and edit freely,
// by the keyboard, the mouse or assistive technology, and undo. While a
// message or dialog holds the window, nothing may edit it, and an
// accessibility client, which Qt's modality does not hold back, is refused
// here.
class LogBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit LogBox(QWidget *parent = nullptr);

    // Empties the log as one edit that Ctrl+Z in the log undoes.
    void clearUndoably();
};
