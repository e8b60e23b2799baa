// The main window's frame, tabs, status bar and menu as the user meets them,
// the rule that a tab change halts every machine, and quitting at once.
#include "uitest.h"

#include "doublecolourpage.h"

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void frameIsFixedAndPlaced();
    void tabsAndStatusBar();
    void menuItems_data();
    void menuItems();
    void tabChangeHaltsRunningMachines();
    void quitEndsAtOnceWhileAMachineRuns();
};

void TestMainWindow::frameIsFixedAndPlaced()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.windowTitle(), QStringLiteral("★★★中华人民共和国Quorvela★★★"));
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.pos(), QPoint(250, 173));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.height() - form.menuBar()->height(), 454);
    QCOMPARE(form.width(), 572);
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Quorvela"));
}

void TestMainWindow::tabsAndStatusBar()
{
    TForm1 form;
    auto *tabs = child<QTabWidget>(&form, "PageControl1");
    QCOMPARE(tabs->size(), QSize(572, 432));
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("中国福利彩票双色球"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("组合类彩票"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("排列类彩票"));
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("TabSheet1"));

    auto *bar = child<QStatusBar>(&form, "StatusBar1");
    QCOMPARE(bar->height(), 22);
    QCOMPARE(bar->toolTip(), QStringLiteral("制作：Hollevar  中奖了别忘了我哦！"));
    const auto panels = bar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(panels.size(), 2);
    QCOMPARE(panels[0]->text(),
             QStringLiteral("★★★★★ 欢迎使用本软件，祝您时时行好运，天天喜中奖！★★★★★"));
    QCOMPARE(panels[0]->width(), 400);
    QCOMPARE(panels[1]->text(), QStringLiteral("制作：Vostrane   版本：2.1"));
}

void TestMainWindow::menuItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("file") << "N1" << QStringList{"文件(&F)", "退出(&Q)"};
    QTest::newRow("settings") << "N5" << QStringList{"设置(&S)", "更改界面"};
    QTest::newRow("help") << "N3" << QStringList{"帮助(&H)", "关于...", "说明"};
}

void TestMainWindow::menuItems()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    TForm1 form;
    auto *m = child<QMenu>(&form, menu.toLatin1().constData());
    QCOMPARE(m->title(), items.takeFirst());
    QStringList shown;
    for (QAction *a : m->actions())
        shown << a->text();
    QCOMPARE(shown, items);
}

void TestMainWindow::tabChangeHaltsRunningMachines()
{
    TForm1 form;
    auto *tabs = child<QTabWidget>(&form, "PageControl1");
    auto *page = form.findChild<DoubleColourPage *>();
    auto *labRed = child<QLabel>(&form, "LabRed");
    auto *labBlue = child<QLabel>(&form, "LabBlue");

    child<QPushButton>(&form, "BtnRedStart")->click();
    child<QPushButton>(&form, "BtnBlueStart")->click();
    page->TimerRedTimer();
    page->TimerBlueTimer();
    child<QPushButton>(&form, "BtnSelectRed")->click();

    for (int target : {1, 0}) {
        tabs->setCurrentIndex(target);
        QVERIFY(!child<QTimer>(&form, "TimerRed")->isActive());
        QVERIFY(!child<QTimer>(&form, "TimerBlue")->isActive());
        QCOMPARE(labRed->text(), QStringLiteral("ok"));
        QCOMPARE(labBlue->text(), QStringLiteral("ok"));
        QVERIFY(!child<QPushButton>(&form, "BtnSelectRed")->isEnabled());
        QVERIFY(!child<QPushButton>(&form, "BtnSelectBlue")->isEnabled());
        QCOMPARE(child<QLineEdit>(&form, "EdtRed")->text().size(), 4);
        QVERIFY(child<QPushButton>(&form, "BtnAdd")->isEnabled());
    }
}

void TestMainWindow::quitEndsAtOnceWhileAMachineRuns()
{
    TForm1 form;
    form.show();
    child<QPushButton>(&form, "BtnRedStart")->click();
    QVERIFY(child<QTimer>(&form, "TimerRed")->isActive());
    QTimer::singleShot(0, &form, [&form] { child<QAction>(&form, "N2")->trigger(); });
    QCOMPARE(QApplication::exec(), 0);
}

QUORVELA_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
