#pragma once

#include <QAccessible>
#include <QString>
#include <QVariant>

#include <typeinfo>

// Makes assistive technology meet every widget of class `Widget` through an
// interface of class `Interface`; registered once, on first use.
template <typename Widget, typename Interface>
void useAccessibleInterface()
{
    static const bool registered = [] {
        QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
            if (className == QLatin1String(Widget::staticMetaObject.className()))
                return new Interface(static_cast<Widget *>(object));
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(registered);
}

// Makes assistive technology meet the one object `widget`, of a class Qt
// gives an interface of its own (a group box, a tab bar), through an
// interface of class `Interface`; an interface made for it before goes.
template <typename Interface, typename Widget>
void useAccessibleInterfaceOn(Widget *widget)
{
    static const char *const mark = typeid(Interface).name();
    static const bool registered = [] {
        QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
            if (className == QLatin1String(Widget::staticMetaObject.className())
                && object->property(mark).toBool())
                return new Interface(static_cast<Widget *>(object));
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(registered);
    widget->setProperty(mark, true);
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
    if (made && !dynamic_cast<Interface *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// `text` as a screen reader says it: without its access key's mark ("&&" is
// a "&" shown).
inline QString withoutAccessKeyMark(QString text)
{
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0; at = text.indexOf(QLatin1Char('&'), at + 1))
        text.remove(at, 1);
    return text;
}

// An item inside a control that is no widget of its own (a menu item, a
// tab): it has no children, no editable text, and one action, a press.
class PressableItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override { }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
};
