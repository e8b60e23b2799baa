#pragma once

#include <QGroupBox>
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

// The box that holds a page's game items: a list to a screen reader, named
// by its title. Orca names the nearest named panel around a radio button
// before every item the focus moves to, unless a list comes first; a list
// it names once, as the focus enters it.
class GameList : public QGroupBox
{
    Q_OBJECT

public:
    explicit GameList(QWidget *parent = nullptr);
};
