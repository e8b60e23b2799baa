#pragma once

#include "screenpixels.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRect>
#include <QString>
#include <QVariant>

#include <typeinfo>

// Qt's own widget interfaces tell their locale from Qt 6.10 on.
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
using QtWidgetAccessible = QAccessibleWidgetV2;
#else
using QtWidgetAccessible = QAccessibleWidget;
#endif

// Every widget's interface in the program, Qt's own controls' included
// (standardaccessible.h): placed in the screen's own pixels.
class WidgetAccessible : public QtWidgetAccessible
{
public:
    using QtWidgetAccessible::QtWidgetAccessible;

    QRect rect() const override { return toScreenPixels(QtWidgetAccessible::rect(), widget()); }
};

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
// Called before the widget's first event to assistive technology (a title
// or text set), or a screen reader that met that interface asks after it.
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

// A widget whose text a screen reader reads but no one edits or selects,
// with the role given: `content()` is the text. Qt sends text events for a
// label that goes through its text control (a focusable or a rich-text
// one); a label without a text interface leaves them undeliverable, and the
// accessibility bridge warns.
class ReadableWidgetAccessible : public WidgetAccessible, public QAccessibleTextInterface
{
public:
    ReadableWidgetAccessible(QWidget *widget, QAccessible::Role role)
        : WidgetAccessible(widget, role)
    { }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return WidgetAccessible::interface_cast(t);
    }

    using WidgetAccessible::text;
    QString text(int startOffset, int endOffset) const override
    {
        return content().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(content().size()); }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint &) const override { return 0; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

protected:
    virtual QString content() const = 0;
};
