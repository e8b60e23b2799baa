/*
 * Supplies the accessible interface for menu actions whose text ends in three dots, so that their
 * name is read without them. A factory installed once with QAccessible recognises such actions and
 * returns nullptr for everything else, which leaves those objects to the other factories and Qt.
 * The interface stores only the menu and the action, and works out each answer from their current
 * state.
 */
#include "menuitemaccessible.h"

#include "accessiblefactory.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace {

// Three full stops; a text ending in the single ellipsis character does not match.
const QLatin1String Dots("...");

// Qt's own item, as far as a screen reader meets it, with the dots left out
// of its name: role, states, place, the menu it belongs to, and pressing it.
class MenuItemAccessible : public PressableItemAccessible
{
public:
    MenuItemAccessible(QMenu *menu, QAction *action)
        : menu_(menu)
        , action_(action)
    { }

    // Either object can be destroyed while a client still holds this interface. The guarded
    // pointers then turn null and this turns false; text(), rect(), state() and the actions use
    // them unchecked, so validity has to be asked first.
    bool isValid() const override { return menu_ && action_; }
    QObject *object() const override { return action_; }
    QWindow *window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            QString name = withoutAccessKeyMark(action_->text());
            // Tested again on each call because the action's text can change after the interface
            // is made: "Save..." gives "Save", and a later "Save" stays whole.
            if (name.endsWith(Dots))
                name.chop(Dots.size());
            return name;
        }
        case QAccessible::Accelerator: return action_->shortcut().toString(QKeySequence::NativeText);
        default: return {};
        }
    }

    QRect rect() const override
    {
        const QRect place = menu_->actionGeometry(action_);
        // actionGeometry() is relative to the menu, while accessibility clients expect screen
        // coordinates.
        return {menu_->mapToGlobal(place.topLeft()), place.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.disabled = !action_->isEnabled();
        s.invisible = !menu_->isVisible() || !action_->isVisible();
        // The active action counts as focused only while the menu is open.
        s.focused = menu_->isVisible() && menu_->activeAction() == action_;
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        return s;
    }

    QStringList keyBindingsForAction(const QString &) const override
    {
        return {action_->shortcut().toString(QKeySequence::NativeText)};
    }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && action_->isEnabled())
            action_->trigger();
    }

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

} // namespace

void nameMenuItemsWithoutDots()
{
    // The static's initialiser runs once, so repeated calls still install a single factory.
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
            // Qt asks with the object's own class name first and then with each base class, so an
            // action of a derived class is caught when the name reaches QAction.
            auto *action = className == QLatin1String("QAction") ? qobject_cast<QAction *>(object) : nullptr;
            if (!action || !action->text().endsWith(Dots))
                return nullptr;
            // An action can sit in several menus and toolbars; the first menu found becomes the
            // item's parent, and an action in no menu is declined.
            for (QObject *owner : action->associatedObjects()) {
                if (auto *menu = qobject_cast<QMenu *>(owner))
                    return new MenuItemAccessible(menu, action);
            }
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}
