#include "gameitem.h"

#include "accessiblefactory.h"
#include "modalbox.h"

#include <QAccessibleWidget>

namespace {

class GameItemAccessible : public QAccessibleWidget
{
public:
    explicit GameItemAccessible(GameItem *item)
        : QAccessibleWidget(item, QAccessible::RadioButton)
    { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && item()->accessibleName().isEmpty())
            return item()->text();
        return QAccessibleWidget::text(t);
    }

    // Qt names the list's title as the label of each item in it.
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        found.removeIf([this](const auto &relation) {
            return relation.second == QAccessible::Label && relation.first->object() == item()->parent();
        });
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

class GameListAccessible : public QAccessibleWidget
{
public:
    explicit GameListAccessible(GameList *box)
        : QAccessibleWidget(box, QAccessible::List)
    { }

    QString text(QAccessible::Text t) const override
    {
        const auto *box = static_cast<const QGroupBox *>(widget());
        if (t == QAccessible::Name && box->accessibleName().isEmpty())
            return box->title();
        return QAccessibleWidget::text(t);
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
