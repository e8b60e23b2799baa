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

protected:
    void focusInEvent(QFocusEvent *event) override;
};
