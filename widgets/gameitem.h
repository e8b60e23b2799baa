#pragma once

#include <QRadioButton>

// One game in a page's list of games. A screen reader meets it as a radio
// button named by its game; the list's title it says as the list is
// entered, not again as the label of every item. Behind a modal box an
// accessibility client's press picks nothing, as the mouse's and the
// keyboard's do not.
class GameItem : public QRadioButton
{
    Q_OBJECT

public:
    explicit GameItem(QWidget *parent = nullptr);
};
