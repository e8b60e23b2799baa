/*
 * Gives a titled group of radio buttons and its items their accessible interfaces. The group
 * answers with an empty name, while each item reports a label relation to a zero-size QLabel that
 * the group owns. The group copies its title into that label when shown, which is what gives the
 * relation its text.
 */
#include "gamelist.h"

#include "accessiblefactory.h"
#include "modalbox.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace {

class GameListAccessible : public QAccessibleWidget
{
public:
    explicit GameListAccessible(GameList *list)
        : QAccessibleWidget(list, QAccessible::Grouping)
    { }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }
};

class GameItemAccessible : public QAccessibleWidget
{
public:
    explicit GameItemAccessible(GameItem *item)
        : QAccessibleWidget(item, QAccessible::RadioButton)
    { }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the item wins over its visible text.
        if (t == QAccessible::Name && item()->accessibleName().isEmpty())
            return item()->text();
        return QAccessibleWidget::text(t);
    }

    // Labelled by the list's title, and not by the list itself, which Qt
    // would name as every item's label.
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        // The entry Qt made for the parent group has to go first, or the item would end up with
        // two labels.
        found.removeIf([this](const auto &relation) {
            return relation.second == QAccessible::Label && relation.first->object() == item()->parent();
        });
        // The match argument is a mask: a query that leaves out Label must not get this entry, and
        // an item whose parent is no GameList has no title label to offer.
        if (auto *list = qobject_cast<GameList *>(item()->parent()); list && (match & QAccessible::Label))
            found.append({QAccessible::queryAccessibleInterface(list->itemLabel()), QAccessible::Label});
        return found;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = item()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        return item()->isEnabled() ? QStringList{toggleAction()} : QStringList{};
    }

    // As Qt's own radio buttons answer them: a toggle checks the item, a
    // press clicks it.
    void doAction(const QString &action) override
    {
        // Tested when the action arrives, since a client may act on names it fetched before the
        // item was disabled or the window held.
        if (!item()->isEnabled() || windowHeld())
            return;
        if (action == toggleAction())
            item()->toggle();
        else if (action == pressAction())
            item()->animateClick();
    }

private:
    GameItem *item() const { return static_cast<GameItem *>(widget()); }
};

} // namespace

GameList::GameList(QWidget *parent)
    : QGroupBox(parent)
    , itemLabel_(new QLabel(this))
{
    useAccessibleInterface<GameList, GameListAccessible>();
    // Sized to nothing rather than hidden, so it paints nothing yet still counts as shown along
    // with the group.
    itemLabel_->setGeometry(0, 0, 0, 0);
}

void GameList::showEvent(QShowEvent *event)
{
    QGroupBox::showEvent(event);
    // Read at show time, so a title set after construction is picked up; one changed while the
    // list is on screen reaches the label at the next show.
    itemLabel_->setText(title());
}

GameItem::GameItem(QWidget *parent)
    : QRadioButton(parent)
{
    useAccessibleInterface<GameItem, GameItemAccessible>();
}
