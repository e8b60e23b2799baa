/*
 * Stands in for the accessible objects Qt would supply for a tab bar and its page area. The list
 * object makes a tab's object when it is first asked for, registers it and keeps its id by index.
 * A tab object holds just a guarded pointer to the bar and its index, and reads its answers from
 * the bar as they are asked for.
 */
#include "pagetabs.h"

#include "accessiblefactory.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

namespace {

class PageTabAccessible : public PressableItemAccessible
{
public:
    PageTabAccessible(QTabBar *tabs, int index)
        : tabs_(tabs)
        , index_(index)
    { }

    // An index can outlast its tab: when a bar of three loses one, the object for index 2 turns
    // invalid, and the others speak for whichever tab now stands at their index. The pointer is
    // null once the bar is destroyed.
    bool isValid() const override { return tabs_ && index_ < tabs_->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return tabs_ ? tabs_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(tabs_); }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: return withoutAccessKeyMark(tabs_->tabText(index_));
        case QAccessible::Description: return tabs_->tabToolTip(index_);
        default: return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect place = tabs_->tabRect(index_);
        return screenPlace(tabs_, place);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.selected = tabs_->currentIndex() == index_;
        // The bar holds the keyboard focus as a whole, so its selected tab counts as the focused
        // one.
        s.focused = s.selected && tabs_->hasFocus();
        s.disabled = !tabs_->isTabEnabled(index_);
        s.invisible = !tabs_->isVisible() || !tabs_->isTabVisible(index_);
        return s;
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && isValid() && tabs_->isTabEnabled(index_))
            tabs_->setCurrentIndex(index_);
    }

private:
    QPointer<QTabBar> tabs_;
    const int index_;
};

class PageTabListAccessible : public WidgetAccessible
{
public:
    explicit PageTabListAccessible(QTabBar *tabs)
        : WidgetAccessible(tabs, QAccessible::PageTabList)
    { }

    ~PageTabListAccessible() override
    {
        // The tab objects have no QObject whose end would remove them from Qt's registry, so the
        // list removes them itself.
        for (QAccessible::Id id : made_)
            QAccessible::deleteAccessibleInterface(id);
    }

    // As Qt names a tab list: by the tab shown.
    QString text(QAccessible::Text t) const override
    {
        // With no current tab the index is -1, for which child() returns null.
        if (t == QAccessible::Name && tabs()->currentIndex() >= 0)
            return child(tabs()->currentIndex())->text(QAccessible::Name);
        return WidgetAccessible::text(t);
    }

    int childCount() const override { return tabs()->count(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= tabs()->count())
            return nullptr;
        // New slots hold 0, meaning not made yet: asking for tab 2 first gives three slots, and
        // just the last gets an id. The reference below is taken after the resize, which may move
        // the storage.
        if (std::size_t(index) >= made_.size())
            made_.resize(std::size_t(index) + 1, 0);
        QAccessible::Id &id = made_[std::size_t(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new PageTabAccessible(tabs(), index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface *tab) const override
    {
        for (std::size_t i = 0; i < made_.size(); ++i) {
            if (made_[i] && QAccessible::accessibleInterface(made_[i]) == tab)
                return int(i);
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Off the tabs, tabAt() gives -1 and child() turns that into null.
        return child(tabs()->tabAt(widgetPoint(tabs(), QPoint(x, y))));
    }

private:
    QTabBar *tabs() const { return static_cast<QTabBar *>(widget()); }

    mutable std::vector<QAccessible::Id> made_; // each tab's, by index, once asked for
};

} // namespace

void presentPageTabs(QTabWidget *tabs)
{
    // QTabWidget hands out its tab bar but not its page stack, so the stack is reached by its
    // class.
    useAccessibleInterface<QStackedWidget, WidgetAccessible>();
    useAccessibleInterfaceOn<PageTabListAccessible>(tabs->tabBar());
}

void tellPageShown(QWidget *sheet)
{
    QAccessibleEvent selected(sheet, QAccessible::Selection);
    QAccessible::updateAccessibility(&selected);
}
