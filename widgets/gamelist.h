#pragma once

#include <QGroupBox>
#include <QRadioButton>

class QLabel;

// A page's list of games: a titled group of radio buttons. A screen reader
// names the list once as the focus enters it, as the label of its items
// (read from a label of no size that carries the title): the group itself
// goes unnamed, or the reader would say its title again as a container.
class GameList : public QGroupBox
{
    Q_OBJECT

public:
    explicit GameList(QWidget *parent = nullptr);

    // What names the list's items.
    QLabel *itemLabel() const { return itemLabel_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *const itemLabel_;
};

// One game in the list. Behind a modal box an accessibility client's press
// picks nothing, as the mouse's and the keyboard's do not.
class GameItem : public QRadioButton
{
    Q_OBJECT

public:
    explicit GameItem(QWidget *parent = nullptr);
};
