#pragma once

#include <QAccessible>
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
