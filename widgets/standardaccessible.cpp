/*
 * Answers Qt's requests for an accessibility interface for its stock widgets and for menu actions.
 * A factory, installed once, gets a class name and an object and makes the matching interface, or
 * returns null so that the search goes on. The widget interfaces read the live control at each
 * call, add what is particular to their kind and leave the rest to WidgetAccessible. Menu entries
 * are actions, not widgets, so their interface is built from the action and the menu that holds
 * it. Menus, items and submenus find one another through QAccessible::queryAccessibleInterface(),
 * so a client can walk down from the menu bar and back up.
 */
#include "standardaccessible.h"

#include "accessiblefactory.h"

#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextDocument>
#include <QWindow>

namespace {

using Relations = QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>;

// The key that a text's access-key mark ("&F") stands for, as Qt names it.
QString accessKey(const QString &text)
{
    // The mnemonic is an Alt combination: "E&xit" gives Alt+X. A text without a mark gives an
    // empty sequence, and so an empty string.
    return QKeySequence::mnemonic(text).toString(QKeySequence::NativeText);
}

// A push button: pressed, or toggled where it is checkable.
class ButtonAccessible : public WidgetAccessible
{
public:
    explicit ButtonAccessible(QPushButton *button)
        : WidgetAccessible(button)
    {
        // The signal is chosen here, once, by whether the button is checkable when its interface
        // is made; a later setCheckable() does not change it.
        addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)")
                                                   : QStringLiteral("clicked()"));
    }

    // The menu is tested first, so a checkable button that has a menu counts as a menu button.
    // actionNames() relies on this answer to offer the menu and not the toggle.
    QAccessible::Role role() const override
    {
        if (button()->menu())
            return QAccessible::ButtonMenu;
        if (button()->isCheckable())
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        // Stays empty for the kinds of text not handled here and where the button has nothing to
        // tell; the last line then asks the base class.
        QString text;
        if (t == QAccessible::Name) {
            text = button()->accessibleName();
            if (text.isEmpty())
                text = withoutAccessKeyMark(button()->text());
        } else if (t == QAccessible::Accelerator) {
            // Being the default button outranks the access key: a default "&OK" tells the Enter
            // key, and the same button tells Alt+O when it is not the default.
            text = button()->isDefault() ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                                         : accessKey(button()->text());
        }
        return text.isEmpty() ? WidgetAccessible::text(t) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = WidgetAccessible::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        // Down is the passing state while the button is held; checked is the lasting one. A toggle
        // button can have either without the other.
        s.pressed = button()->isDown();
        s.defaultButton = button()->isDefault();
        s.hasPopup = button()->menu() != nullptr;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled button offers no action of its own but still lists the base class's. An
        // enabled one offers exactly one, placed ahead of those.
        if (button()->isEnabled()) {
            if (role() == QAccessible::ButtonMenu)
                names << showMenuAction();
            else if (button()->isCheckable())
                names << toggleAction();
            else
                names << pressAction();
        }
        return names + WidgetAccessible::actionNames();
    }

    void doAction(const QString &action) override
    {
        // This refuses the base class's actions too, not just the button's own.
        if (!button()->isEnabled())
            return;
        // Both names lead to the same choice: with a menu, either opens it; without one, either
        // clicks.
        if (action == pressAction() || action == showMenuAction()) {
            if (button()->menu())
                button()->showMenu();
            else
                button()->animateClick();
        } else if (action == toggleAction()) {
            // Changes the state and emits toggled() but not clicked(), which fits the signal named
            // in the constructor for a checkable button. The checked button of an exclusive group
            // stays checked, as Qt does not let it be unchecked this way.
            button()->toggle();
        } else {
            WidgetAccessible::doAction(action);
        }
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        // Qt sets a button's shortcut from the mark in its label, so "&Save" answers Alt+S for the
        // press. Toggling and opening a menu are given no key.
        return action == pressAction() ? QStringList{button()->shortcut().toString()} : QStringList{};
    }

private:
    // The cast needs no check, as the constructor accepts nothing but a QPushButton.
    QPushButton *button() const { return static_cast<QPushButton *>(widget()); }
};

// A label, a tooltip or the status bar: text to read, or a picture.
class DisplayAccessible : public WidgetAccessible
{
public:
    explicit DisplayAccessible(QWidget *widget, QAccessible::Role role = QAccessible::StaticText)
        : WidgetAccessible(widget, role)
    { }

    QAccessible::Role role() const override
    {
        // What the label shows now decides, so the role can change during its life. A label that
        // shows neither a picture nor a movie keeps the role given at construction; that is how a
        // tooltip with text, itself a QLabel, stays a tooltip.
        if (const auto *label = qobject_cast<const QLabel *>(widget())) {
            if (!label->pixmap().isNull() || !label->picture().isNull())
                return QAccessible::Graphic;
            if (label->movie())
                return QAccessible::Animation;
        } else if (qobject_cast<const QStatusBar *>(widget())) {
            return QAccessible::StatusBar;
        }
        return WidgetAccessible::role();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = WidgetAccessible::state();
        s.readOnly = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget wins over what it displays, and the other kinds of text are the
        // base class's matter.
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return WidgetAccessible::text(t);
        // The message is returned even when it is empty, without the fallback that a label has
        // below.
        if (const auto *bar = qobject_cast<const QStatusBar *>(widget()))
            return bar->currentMessage();
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(widget())) {
            text = label->text();
            // Markup would otherwise be read out as part of the name: "<b>Total</b>" becomes
            // "Total". With AutoText the text is judged by mightBeRichText(), the test Qt offers
            // for that format.
            if (label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
                QTextDocument document;
                document.setHtml(text);
                text = document.toPlainText();
            }
            // An ampersand marks an access key only where the label has a buddy to pass the focus
            // to. Without one, "R&D" keeps its ampersand.
            if (label->buddy())
                text = withoutAccessKeyMark(text);
        }
        return text.isEmpty() ? WidgetAccessible::text(t) : text;
    }

    Relations relations(QAccessible::Relation match) const override
    {
        Relations found = WidgetAccessible::relations(match);
        const auto *label = qobject_cast<const QLabel *>(widget());
        // `match` is a set of flags, so the bit is tested rather than compared. The relation
        // describes the interface returned: the buddy is what is labelled, by this label.
        if ((match & QAccessible::Labelled) && label) {
            if (QAccessibleInterface *labelled = QAccessible::queryAccessibleInterface(label->buddy()))
                found.append({labelled, QAccessible::Labelled});
        }
        return found;
    }
};

// A group box: a grouping named by its title, which labels what it holds.
class GroupBoxAccessible : public WidgetAccessible
{
public:
    explicit GroupBoxAccessible(QGroupBox *box)
        : WidgetAccessible(box)
    { }

    QAccessible::Role role() const override
    {
        // A checkable box is told as a check box, though it still holds its children as a grouping
        // does.
        return box()->isCheckable() ? QAccessible::CheckBox : QAccessible::Grouping;
    }

    QString text(QAccessible::Text t) const override
    {
        // The base class is asked first, so a name or description set on the widget wins. The
        // title and the tooltip only fill the gaps: a box titled "&Options" is named "Options",
        // with Alt+O as its key.
        QString text = WidgetAccessible::text(t);
        if (!text.isEmpty())
            return text;
        switch (t) {
        case QAccessible::Name: return withoutAccessKeyMark(box()->title());
        case QAccessible::Description: return box()->toolTip();
        case QAccessible::Accelerator: return accessKey(box()->title());
        default: return {};
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = WidgetAccessible::state();
        s.checkable = box()->isCheckable();
        s.checked = box()->isChecked();
        return s;
    }

    Relations relations(QAccessible::Relation match) const override
    {
        Relations found = WidgetAccessible::relations(match);
        // A box without a title has nothing to label its children with. Otherwise each child that
        // has an interface is told as labelled by the box, and a null child is skipped.
        if ((match & QAccessible::Labelled) && !box()->title().isEmpty()) {
            for (int i = 0; i < childCount(); ++i) {
                if (QAccessibleInterface *held = child(i))
                    found.append({held, QAccessible::Labelled});
            }
        }
        return found;
    }

    QStringList actionNames() const override
    {
        QStringList names = WidgetAccessible::actionNames();
        // Put first, ahead of the base class's actions, as the button does with its own.
        if (box()->isCheckable())
            names.prepend(toggleAction());
        return names;
    }
    void doAction(const QString &action) override
    {
        if (action == toggleAction())
            box()->setChecked(!box()->isChecked());
        else
            WidgetAccessible::doAction(action);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QGroupBox *box() const { return static_cast<QGroupBox *>(widget()); }
};

// A scroll bar: a value between its ends, set in its steps.
class ScrollBarAccessible : public WidgetAccessible, public QAccessibleValueInterface
{
public:
    explicit ScrollBarAccessible(QScrollBar *bar)
        : WidgetAccessible(bar, QAccessible::ScrollBar)
    {
        addControllingSignal(QStringLiteral("valueChanged(int)"));
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters: the value interface is the second base class, at another address in
        // the object than `this`, and a void pointer loses the type that would correct it.
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return WidgetAccessible::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? QString::number(bar()->value()) : WidgetAccessible::text(t);
    }

    QVariant currentValue() const override { return bar()->value(); }
    // The scroll bar bounds the value to its range: with ends 0 and 99, a request for 150 sets 99.
    // A value that does not convert to a number counts as 0.
    void setCurrentValue(const QVariant &value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    // The step of an arrow click, not the page step.
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

#if QT_VERSION >= QT_VERSION_CHECK(6, 11, 0)
    // As Qt's own sliders tell it from 6.11 on.
    QList<QAccessible::Attribute> attributeKeys() const override
    {
        // The key listed here and the one answered in attributeValue() must stay in agreement, as
        // clients ask for the values of the keys they are told.
        return WidgetAccessible::attributeKeys() << QAccessible::Attribute::Orientation;
    }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (key == QAccessible::Attribute::Orientation)
            return QVariant::fromValue(bar()->orientation());
        return WidgetAccessible::attributeValue(key);
    }
#endif

private:
    QScrollBar *bar() const { return static_cast<QScrollBar *>(widget()); }
};

// Three full stops, not the single ellipsis character, which stays in a name.
const QLatin1String Dots("...");

// The menu or menu bar an item is in: a menu shown from the menu bar is an
// item there, and its items are in it.
QWidget *menuOf(const QAction *action)
{
    // An action can also sit in a toolbar or another widget; those are passed over, and the first
    // menu or menu bar found is taken. An action in neither gives null, and the factory then makes
    // no interface for it.
    for (QObject *owner : action->associatedObjects()) {
        if (qobject_cast<QMenu *>(owner) || qobject_cast<QMenuBar *>(owner))
            return static_cast<QWidget *>(owner);
    }
    return nullptr;
}

// The geometry is in the menu's own coordinates until screenPlace() converts it. With a scale of 2
// and the screen's origin at (0, 0), an 80x24 item at (0, 20) in a menu at (100, 50) lies at (100,
// 70) in Qt's pixels and is told as 160x48 at (200, 140).
QRect actionPlace(const QWidget *menu, QAction *action)
{
    QRect place;
    if (const auto *bar = qobject_cast<const QMenuBar *>(menu))
        place = bar->actionGeometry(action);
    else if (const auto *popup = qobject_cast<const QMenu *>(menu))
        place = popup->actionGeometry(action);
    return screenPlace(menu, place);
}

// An item of a menu or of the menu bar; an item that opens a menu holds
// it.
class MenuItemAccessible : public PressableItemAccessible
{
public:
    MenuItemAccessible(QWidget *menu, QAction *action)
        : menu_(menu)
        , action_(action)
    { }

    // False once the menu or the action has been destroyed. Methods such as role() and state() use
    // the pointers without testing them, so they need a valid interface.
    bool isValid() const override { return menu_ && action_; }
    QObject *object() const override { return action_; }
    QWindow *window() const override
    {
        if (!menu_)
            return nullptr;
        // An open popup has a native window of its own; a menu bar normally has none and uses that
        // of its nearest native ancestor.
        const QWidget *shown = menu_->windowHandle() ? menu_.data() : menu_->nativeParentWidget();
        return shown ? shown->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
    QAccessible::Role role() const override
    {
        return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    // The submenu is the item's single child, at index 0. MenuAccessible::parent() gives this item
    // back, and the two must agree for a client to walk both ways.
    int childCount() const override { return action_->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu())
                                             : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            QString name = withoutAccessKeyMark(action_->text());
            // Cuts one trailing "...": "&Open..." is named "Open".
            if (name.endsWith(Dots))
                name.chop(Dots.size());
            return name;
        }
        case QAccessible::Accelerator:
            // A shortcut wins over the access key: "&Save" with Ctrl+S tells Ctrl+S, and without a
            // shortcut Alt+S.
            return action_->shortcut().isEmpty() ? accessKey(action_->text())
                                                 : action_->shortcut().toString();
        default: return {};
        }
    }

    QRect rect() const override { return actionPlace(menu_, action_); }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = !action_->isSeparator();
        s.invisible = !menu_->testAttribute(Qt::WA_WState_Visible) || !action_->isVisible();
        // Items are not widgets and never hold the keyboard focus themselves, so the active item
        // stands for the focused one. QMenu and QMenuBar each have their own activeAction(), hence
        // the two casts.
        if (const auto *bar = qobject_cast<const QMenuBar *>(menu_))
            s.focused = bar->activeAction() == action_;
        else if (const auto *popup = qobject_cast<const QMenu *>(menu_))
            s.focused = popup->activeAction() == action_;
        // Depends on the style alone, so the items of one menu all tell the same.
        s.hotTracked = menu_->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
        s.disabled = action_->isSeparator() || !action_->isEnabled();
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        if (action_->isSeparator())
            return {};
        return {action_->menu() ? showMenuAction() : pressAction()};
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // A press chooses the item; showing its menu opens it, or closes it
    // where it is open.
    void doAction(const QString &actionName) override
    {
        if (!action_->isEnabled())
            return;
        if (actionName == pressAction()) {
            action_->trigger();
        } else if (actionName == showMenuAction()) {
            // The holder is asked to make the item current, rather than the submenu to show
            // itself, so the submenu opens beside its item and the holder's active item matches
            // what is open.
            if (action_->menu() && action_->menu()->isVisible())
                action_->menu()->hide();
            else if (auto *bar = qobject_cast<QMenuBar *>(menu_))
                bar->setActiveAction(action_);
            else if (auto *popup = qobject_cast<QMenu *>(menu_))
                popup->setActiveAction(action_);
        }
    }

private:
    // Neither object is owned, and either can be destroyed before this interface; the pointers
    // then turn null, which isValid() reports.
    QPointer<QWidget> menu_;
    QPointer<QAction> action_;
};

// What a menu and the menu bar share: their items are their actions.
template <QAccessible::Role Kind>
class ItemsAccessible : public WidgetAccessible
{
public:
    explicit ItemsAccessible(QWidget *menu)
        : WidgetAccessible(menu, Kind)
    { }

    // Separators and hidden actions count too. child() and indexOfChild() use the same list, so
    // the indexes agree.
    int childCount() const override { return int(widget()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAction *> items = widget()->actions();
        return index >= 0 && index < items.size() ? QAccessible::queryAccessibleInterface(items.at(index))
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // A submenu is not a child here but a child of its item, so its role is refused. For the
        // roles let through, object() is the action to look up, and one from another menu gives
        // -1.
        if (!child || (child->role() != QAccessible::MenuItem && child->role() != QAccessible::Separator))
            return -1;
        return int(widget()->actions().indexOf(qobject_cast<QAction *>(child->object())));
    }
};

using MenuBarAccessible = ItemsAccessible<QAccessible::MenuBar>;

// A menu, whose parent is the item that opens it.
class MenuAccessible : public ItemsAccessible<QAccessible::PopupMenu>
{
public:
    using ItemsAccessible::ItemsAccessible;

    QString text(QAccessible::Text t) const override
    {
        const QString text = WidgetAccessible::text(t);
        // A menu without an accessible name is named by its window title.
        return text.isEmpty() && t == QAccessible::Name ? widget()->windowTitle() : text;
    }

    QAccessibleInterface *parent() const override
    {
        // The action that stands for this menu wherever it is added as a submenu.
        QAction *opener = menu()->menuAction();
        // The parent widget is tried first and may be null, which the casts below turn into a
        // skip.
        QList<QObject *> candidates{menu()->parentWidget()};
        candidates << opener->associatedObjects();
        for (QObject *candidate : candidates) {
            auto *holder = qobject_cast<QWidget *>(candidate);
            // Being the menu's parent is not enough: a context menu can be a child of a menu
            // without being an item in it, so the holder must list the opener. For a "File" menu
            // the way up is menu, "File" item, menu bar.
            if (holder && (qobject_cast<QMenu *>(holder) || qobject_cast<QMenuBar *>(holder))
                && holder->actions().contains(opener))
                return QAccessible::queryAccessibleInterface(opener);
        }
        // No menu or menu bar holds this one, as with a context menu.
        return WidgetAccessible::parent();
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point comes in the screen's own pixels and actionAt() wants the menu's. With a scale
        // of 2 and the screen's origin at (0, 0), the point (300, 200) is (150, 100) to Qt, and
        // (50, 50) in a menu at (100, 50).
        QAction *item = menu()->actionAt(widgetPoint(menu(), QPoint(x, y)));
        return item && !item->isSeparator() ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }

private:
    QMenu *menu() const { return static_cast<QMenu *>(widget()); }
};

// Qt calls this with the object's own class name first and then with those of its base classes in
// turn, until an interface is returned. A subclass of QPushButton is thus met under "QPushButton",
// and the name having matched is what makes the casts below valid.
QAccessibleInterface *standardInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QAction")) {
        auto *action = static_cast<QAction *>(object);
        QWidget *menu = menuOf(action);
        return menu ? new MenuItemAccessible(menu, action) : nullptr;
    }
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // By the class Qt gives an interface for; any other widget is a plain
    // one to assistive technology.
    if (className == QLatin1String("QPushButton"))
        return new ButtonAccessible(static_cast<QPushButton *>(widget));
    if (className == QLatin1String("QLabel") || className == QLatin1String("QStatusBar"))
        return new DisplayAccessible(widget);
    // Qt's private tooltip class, known here by name only. It derives from QLabel but is asked for
    // under its own name first, so it never reaches the label case.
    if (className == QLatin1String("QTipLabel"))
        return new DisplayAccessible(widget, QAccessible::ToolTip);
    if (className == QLatin1String("QGroupBox"))
        return new GroupBoxAccessible(static_cast<QGroupBox *>(widget));
    if (className == QLatin1String("QScrollBar"))
        return new ScrollBarAccessible(static_cast<QScrollBar *>(widget));
    if (className == QLatin1String("QMenuBar"))
        return new MenuBarAccessible(widget);
    if (className == QLatin1String("QMenu"))
        return new MenuAccessible(widget);
    if (className == QLatin1String("QMainWindow"))
        return new WidgetAccessible(widget, QAccessible::Window);
    if (className == QLatin1String("QDialog"))
        return new WidgetAccessible(widget, QAccessible::Dialog);
    if (className == QLatin1String("QDialogButtonBox"))
        return new WidgetAccessible(widget, QAccessible::Grouping);
    // QLabel derives from QFrame too, but is answered under its own name before the search gets
    // this far.
    if (className == QLatin1String("QFrame"))
        return new WidgetAccessible(widget, QAccessible::Border);
    // A widget deleting its children is being destroyed, and has told the
    // accessibility cache so: an interface made now would outlive it there.
    // (Qt's own factory refuses a widget in its destructor.)
    if (className == QLatin1String("QWidget") && !widget->children().contains(nullptr))
        return new WidgetAccessible(widget);
    return nullptr;
}

} // namespace

void presentStandardControls()
{
    // A local static is initialised once, so calling this function again does not install the
    // factory a second time. The value itself has no use.
    static const bool installed = [] {
        QAccessible::installFactory(standardInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
