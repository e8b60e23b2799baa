#pragma once

#include <QAccessible>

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
