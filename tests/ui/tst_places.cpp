// Where assistive technology is told each window, control and caret is: in
// the screen's own pixels, for every interface the program shows, Qt's own
// controls' included. CTest runs it at QT_SCALE_FACTOR=1.5 and 2, where a
// place told in Qt's pixels falls off its widget, and out of its window.
#include "uitest.h"

#include "aboutdialog.h"

#include <QMenu>
#include <QMenuBar>

#include <cmath>
#include <functional>

namespace {

// `rect`, in Qt's pixels on a screen whose top left is 0,0, in the screen's
// own: each edge times the scale.
QRect onScreen(const QRect &rect, qreal scale)
{
    const auto at = [scale](int v) { return int(std::lround(v * scale)); };
    return {QPoint(at(rect.left()), at(rect.top())),
            QPoint(at(rect.left() + rect.width()) - 1, at(rect.top() + rect.height()) - 1)};
}

bool near(const QRect &a, const QRect &b)
{
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1
           && std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

QString describe(QAccessibleInterface *face)
{
    const QObject *object = face->object();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(int(face->role()))
        .arg(face->text(QAccessible::Name),
             object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("an item"));
}

} // namespace

class TestPlaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void everyPlaceIsInTheScreensPixels_data();
    void everyPlaceIsInTheScreensPixels();

private:
    // Checks `face` and everything shown inside it: a widget's place is its
    // geometry on the screen times the scale; an item inside a widget (a
    // menu item, a tab) lies inside that widget's place; a text's caret and
    // each character lie inside its box's place.
    void checkPlaces(QAccessibleInterface *face, const QRect &holder, int &checked);

    MainWindow *form = nullptr;
    qreal scale = 1;
};

void TestPlaces::init()
{
    form = openHeldWindow();
    QVERIFY(form);
    scale = form->devicePixelRatioF();
    QVERIFY2(scale > 1, "runs at a scale only");
}

void TestPlaces::cleanup()
{
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        if (shown != form)
            shown->close();
    }
    delete form;
    form = nullptr;
}

void TestPlaces::everyPlaceIsInTheScreensPixels_data()
{
    // What to open, and the window it shows.
    QTest::addColumn<std::function<QWidget *(MainWindow *)>>("open");
    const auto page = [](int index) {
        return [index](MainWindow *window) -> QWidget * {
            child<QTabWidget>(window, "pageTabs")->setCurrentIndex(index);
            return window;
        };
    };
    const auto menu = [](const char *name) {
        return [name](MainWindow *window) -> QWidget * {
            auto *shown = child<QMenu>(window, name);
            shown->popup(window->geometry().center());
            return shown;
        };
    };
    const auto dialog = [](const char *action) {
        return [action](MainWindow *window) -> QWidget * {
            child<QAction>(window, action)->trigger();
            return QApplication::activeModalWidget();
        };
    };
    QTest::newRow("the double-colour page") << std::function(page(0));
    QTest::newRow("the combination page") << std::function(page(1));
    QTest::newRow("the permutation page") << std::function(page(2));
    QTest::newRow("a menu") << std::function(menu("settingsMenu"));
    QTest::newRow("the themes' menu") << std::function(menu("themeMenu"));
    QTest::newRow("关于") << std::function(dialog("aboutAction"));
    QTest::newRow("说明") << std::function(dialog("instructionsAction"));
    QTest::newRow("the message") << std::function([](MainWindow *window) -> QWidget * {
        child<QTabWidget>(window, "pageTabs")->setCurrentIndex(0);
        child<QPushButton>(window, "redStartButton")->click();
        child<QPushButton>(window, "redTakeButton")->click();
        child<QPushButton>(window, "doubleColourSaveButton")->click();
        return QApplication::activeModalWidget();
    });
}

void TestPlaces::everyPlaceIsInTheScreensPixels()
{
    QFETCH(std::function<QWidget *(MainWindow *)>, open);
    QWidget *window = open(form);
    QVERIFY2(window, "nothing opened");
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window);
    const QRect place = onScreen(window->geometry(), scale);
    QVERIFY2(near(face->rect(), place),
             qPrintable(QStringLiteral("the window is told at %1,%2 %3x%4, not %5,%6")
                            .arg(face->rect().x())
                            .arg(face->rect().y())
                            .arg(face->rect().width())
                            .arg(face->rect().height())
                            .arg(place.x())
                            .arg(place.y())));
    int checked = 0;
    checkPlaces(face, place, checked);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(checked > 0, "nothing was shown in it");
}

void TestPlaces::checkPlaces(QAccessibleInterface *face, const QRect &holder, int &checked)
{
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *inside = face->child(i);
        if (!inside || inside->state().invisible)
            continue;
        const QRect told = inside->rect();
        auto *widget = qobject_cast<QWidget *>(inside->object());
        const QString why = QStringLiteral("%1 told at %2,%3 %4x%5")
                                .arg(describe(inside))
                                .arg(told.x())
                                .arg(told.y())
                                .arg(told.width())
                                .arg(told.height());
        // A popup menu is a window of its own.
        if (widget && widget->isWindow())
            continue;
        if (widget) {
            const QRect place = onScreen(QRect(widget->mapToGlobal(QPoint()), widget->size()), scale);
            QVERIFY2(near(told, place),
                     qPrintable(why + QStringLiteral(", not %1,%2").arg(place.x()).arg(place.y())));
        } else {
            QVERIFY2(holder.adjusted(-1, -1, 1, 1).contains(told),
                     qPrintable(why + ", outside what holds it"));
        }
        ++checked;
        if (QAccessibleTextInterface *text = inside->textInterface()) {
            for (int offset : {0, text->cursorPosition()}) {
                const QRect character = text->characterRect(offset);
                QVERIFY2(told.adjusted(-1, -1, 1, 1).contains(character),
                         qPrintable(why
                                    + QStringLiteral(": its character %1 at %2,%3, outside it")
                                          .arg(offset)
                                          .arg(character.x())
                                          .arg(character.y())));
            }
        }
        checkPlaces(inside, told, checked);
        if (QTest::currentTestFailed())
            return;
    }
}

QUORVELA_TEST_MAIN(TestPlaces)
#include "tst_places.moc"
