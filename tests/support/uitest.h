#pragma once

#include "application.h"
#include "mainwindow.h"
#include "themestore.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

// Every widget test runs against the real main window, set up as the program
// sets itself up.
#define QUORVELA_TEST_MAIN(TestClass)                                                                        \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        QApplication app(argc, argv);                                                                        \
        setupApplication(app);                                                                               \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

// Waits, spinning the event loop, until a condition holds (five seconds at
// most), then checks it as QVERIFY, QVERIFY2 and QCOMPARE do. These stand for
// Qt's QTRY_* macros, which in Qt 6.8 narrow their std::chrono timeout to int
// inside the macro, a conversion that the warnings reject.
#define WAIT_VERIFY2(expr, message)                                                                          \
    do {                                                                                                     \
        static_cast<void>(QTest::qWaitFor([&] { return static_cast<bool>(expr); }));                         \
        QVERIFY2(expr, message);                                                                             \
    } while (false)
#define WAIT_VERIFY(expr)                                                                                    \
    do {                                                                                                     \
        static_cast<void>(QTest::qWaitFor([&] { return static_cast<bool>(expr); }));                         \
        QVERIFY(expr);                                                                                       \
    } while (false)
#define WAIT_COMPARE(actual, expected)                                                                       \
    do {                                                                                                     \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); }));                          \
        QCOMPARE(actual, expected);                                                                          \
    } while (false)

// Finds a named control; a missing one is a broken form, so stop at once.
template <typename T>
T *child(const QObject *root, const char *name)
{
    T *found = root->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

// Shows every page once, as a user looking round would, and comes back to
// the first: a page is built when first shown.
inline void showEveryPage(QWidget &form)
{
    auto *tabs = child<QTabWidget>(&form, "pageTabs");
    for (int page = tabs->count() - 1; page >= 0; --page)
        tabs->setCurrentIndex(page);
}

// A fresh window, its timers held still (only the test ticks), shown and
// active, every page built, the first page in view; null if it never became
// active.
inline MainWindow *openHeldWindow()
{
    auto *form = new MainWindow;
    for (QTimer *timer : form->findChildren<QTimer *>())
        timer->blockSignals(true);
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form)) {
        delete form;
        return nullptr;
    }
    showEveryPage(*form);
    return form;
}

// Chooses the theme of store index `index` from the menu, as the user would.
inline void chooseTheme(const QWidget &form, int index)
{
    child<QAction>(&form, ThemeStore::themes.at(std::size_t(index)).item)->trigger();
}

// The text of whatever labels `widget` for a screen reader.
inline QString accessibleLabels(QWidget *widget)
{
    QStringList labels;
    for (const auto &[label, relation] :
         QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    return labels.join(' ');
}

// What a message box said, and whether pressing its button closed it.
struct ShownMessage {
    bool seen = false;
    bool closed = false;
    QString title;
    QString text;
    QString read; // what a screen reader reads as the message: its button's label
    QString buttonText;
    bool buttonHasIcon = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Answers the message box that the last action raised: waits for it briefly,
// retrying as Qt's own message-box tests do, records what it showed, presses
// its first button and checks that this closed it.
inline ShownMessage answerMessage(int timeoutMs = 2000)
{
    ShownMessage shown;
    QPointer<QMessageBox> box;
    QDeadlineTimer deadline(timeoutMs);
    while (!(box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) && !deadline.hasExpired())
        QTest::qWait(10);
    if (!box)
        return shown;
    shown.seen = true;
    shown.title = box->windowTitle();
    shown.text = box->text();
    if (QAbstractButton *button = box->defaultButton())
        shown.read = accessibleLabels(button);
    shown.icon = box->icon();
    const QList<QAbstractButton *> buttons = box->buttons();
    shown.buttons = int(buttons.size());
    if (!buttons.isEmpty()) {
        shown.buttonText = buttons.first()->text();
        shown.buttonHasIcon = !buttons.first()->icon().isNull();
        buttons.first()->click();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shown.closed = box.isNull() || !box->isVisible();
    return shown;
}

// Answers the message the last action raised, and checks that it was the
// program's one kind of message, saying `expected`: captioned 重要提示...,
// with the information icon and a single 确定 button, which closed it.
#define ANSWER_MESSAGE(expected)                                                                             \
    do {                                                                                                     \
        const ShownMessage shown = answerMessage();                                                          \
        QVERIFY2(shown.seen, "no message was shown");                                                        \
        QVERIFY(shown.closed);                                                                               \
        QCOMPARE(shown.title, QStringLiteral("重要提示..."));                                                \
        QCOMPARE(shown.text, QString(expected));                                                             \
        QCOMPARE(shown.read, QString(expected));                                                             \
        QCOMPARE(shown.icon, QMessageBox::Information);                                                      \
        QCOMPARE(shown.buttons, 1);                                                                          \
        QCOMPARE(shown.buttonText, QStringLiteral("确定"));                                                  \
    } while (false)

enum class Selection { Included, Left };

// Everything about the window but its look: each control's enabled and
// hidden flags and text, the timers, the focus and, unless left out, the
// game lists' choices. One line a control, in order of name: raising a page
// reorders the children it finds them among.
inline QStringList snapshot(const QWidget &form, Selection games = Selection::Included)
{
    QStringList s;
    for (QWidget *w : form.findChildren<QWidget *>()) {
        auto *item = qobject_cast<QRadioButton *>(w);
        if (item && games == Selection::Left)
            continue;
        // What a screen reader was last told is checked where it is said.
        if (w->objectName().startsWith(QLatin1String("announcement")))
            continue;
        QString line = w->objectName() + (w->isEnabled() ? "+" : "-") + (w->isHidden() ? "h" : "v");
        if (auto *l = qobject_cast<QLabel *>(w))
            line += ' ' + l->text();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            line += ' ' + e->text();
        if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            line += ' ' + m->toPlainText();
        if (item)
            line += ' ' + QString::number(item->isChecked());
        s << line;
    }
    for (QTimer *t : form.findChildren<QTimer *>())
        s << t->objectName() + QString::number(t->isActive());
    s.sort();
    if (QWidget *focus = form.focusWidget())
        s << "focus:" + focus->objectName();
    return s;
}

// Runs `tick` until `display` shows `text`; false if it never comes round.
template <typename Tick>
bool tickUntil(Tick tick, const QLabel *display, const QString &text, int limit = 100)
{
    for (int i = 0; i < limit; ++i) {
        tick();
        if (display->text() == text)
            return true;
    }
    return false;
}
