#pragma once

#include <QLineEdit>

// A result box: shows a draw's cells, which the user can select and copy but
// not change. A read-only QLineEdit still offers editing to accessibility
// clients, so this box answers them with a read-only interface of its own:
// its text can be read and selected, never edited.
class ResultBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit ResultBox(QWidget *parent = nullptr);

    // The whole text is selected because the focus arrived by the keyboard,
    // as a line edit selects it, and not by the user's choice.
    bool selectedOnArrival() const { return selectedOnArrival_; }

    // The rectangle the box draws its caret in, the caret in its middle, in
    // the box's coordinates.
    QRect caretRect() const { return cursorRect(); }

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    bool selectedOnArrival_ = false;
};
