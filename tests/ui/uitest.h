#pragma once

#include "UnitMain.h"
#include "application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Every widget test runs against the real main window, set up as the program
// sets itself up.
#define QUORVELA_TEST_MAIN(TestClass)                                   \
    int main(int argc, char *argv[])                                    \
    {                                                                   \
        QApplication app(argc, argv);                                   \
        setupApplication(app);                                          \
        TestClass test;                                                 \
        return QTest::qExec(&test, argc, argv);                         \
    }

// Finds a named control; a missing one is a broken form, so stop at once.
template <typename T>
T *child(const QObject *root, const char *name)
{
    T *found = root->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

// Answers the next modal message box with its OK button and remembers what
// it showed. Arm it before the action that should raise the box.
struct MessageCatcher {
    bool seen = false;
    QString title;
    QString text;
    QString buttonText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;

    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = int(box->buttons().size());
            if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
                buttonText = ok->text();
                ok->click();
            } else {
                box->reject();
            }
        });
    }
};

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
