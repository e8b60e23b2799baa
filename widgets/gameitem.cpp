#include "gameitem.h"

#include "accessiblefactory.h"
#include "modalbox.h"

namespace {

class GameItemAccessible : public WidgetAccessible
{
public:
    explicit GameItemAccessible(GameItem *item)
        : WidgetAccessible(item, QAccessible::RadioButton)
    { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && item()->accessibleName().isEmpty())
            return item()->text();
        return WidgetAccessible::text(t);
    }

    // Qt names the list's title as the label of each item in it.
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = WidgetAccessible::relations(match);
        found.removeIf([this](const auto &relation) {
            return relation.second == QAccessible::Label && relation.first->object() == item()->parent();
        });
        return found;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = WidgetAccessible::state();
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

class GameListAccessible : public WidgetAccessible
{
public:
    explicit GameListAccessible(GameList *box)
        : WidgetAccessible(box, QAccessible::List)
    { }

    QString text(QAccessible::Text t) const override
    {
        const auto *box = static_cast<const QGroupBox *>(widget());
        if (t == QAccessible::Name && box->accessibleName().isEmpty())
            return box->title();
        return WidgetAccessible::text(t);
    }
};

} // namespace

// Known by its class from the start: its title, set as the form is built,
// already tells a screen reader of it.
GameList::GameList(QWidget *parent)
    : QGroupBox(parent)
{
    useAccessibleInterface<GameList, GameListAccessible>();
}

GameItem::GameItem(QWidget *parent)
    : QRadioButton(parent)
{
    useAccessibleInterface<GameItem, GameItemAccessible>();
}
