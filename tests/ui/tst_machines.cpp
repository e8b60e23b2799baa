// What holds for every machine alike, one row a machine: a press takes only
// a fresh ball (none before the first tick, one per tick, by the mouse and
// the keyboard alike, and a drawn ball is never shown again), and a save
// before the page's draw is complete is refused, keeps the log as it was
// and gives the focus back to the draw button of the machine still drawing.
#include "machines.h"
#include "uitest.h"

class TestMachines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pressWithoutAFreshBallTakesNothing_data();
    void pressWithoutAFreshBallTakesNothing();
    void incompleteSaveIsRefused_data() { pressWithoutAFreshBallTakesNothing_data(); }
    void incompleteSaveIsRefused();

private:
    // Shows the machine's page and starts it, its first game picked.
    void start(const support::Machine &m);
    QPushButton *button(const char *name) const { return child<QPushButton>(form, name); }
    QString result(const support::Machine &m) const { return child<QLineEdit>(form, m.result)->text(); }

    MainWindow *form = nullptr;
};

void TestMachines::init()
{
    form = openHeldWindow();
    QVERIFY(form);
}

void TestMachines::cleanup()
{
    delete form;
    form = nullptr;
}

void TestMachines::start(const support::Machine &m)
{
    child<QTabWidget>(form, "pageTabs")->setCurrentIndex(m.tab);
    if (m.games)
        child<QAbstractButton>(form, support::gameItem(m, 0).toLatin1().constData())->click();
    button(m.start)->click();
}

void TestMachines::pressWithoutAFreshBallTakesNothing_data()
{
    QTest::addColumn<int>("machine");
    for (const support::Machine &m : support::machines)
        QTest::newRow(m.name) << int(m.id);
}

void TestMachines::pressWithoutAFreshBallTakesNothing()
{
    QFETCH(int, machine);
    const support::Machine &m = support::machine(engine::MachineId(machine));
    start(m);
    QPushButton *draw = button(m.draw);
    draw->click(); // before the first tick
    QCOMPARE(result(m), QString());
    QVERIFY(draw->isEnabled());

    support::tick(*form, m.id);
    const QString shown = child<QLabel>(form, m.display)->text();
    QTest::keyClick(draw, Qt::Key_Space); // the keyboard's press
    const QString taken = result(m);
    QCOMPARE(taken.simplified(), shown);
    if (draw->isEnabled()) {
        draw->click(); // the same tick: that ball is out already
        QCOMPARE(result(m), taken);
    }
    if (m.id == engine::MachineId::Permutation || m.id == engine::MachineId::Blue)
        return; // digits repeat; one blue ball is a whole draw
    for (int i = 0; i < 60; ++i) {
        support::tick(*form, m.id);
        QVERIFY2(child<QLabel>(form, m.display)->text() != shown, "a drawn ball was shown again");
    }
}

void TestMachines::incompleteSaveIsRefused()
{
    QFETCH(int, machine);
    const support::Machine &m = support::machine(engine::MachineId(machine));
    // The blue row: the six red balls drawn, the blue machine running.
    if (m.id == engine::MachineId::Blue) {
        const support::Machine &red = support::machine(engine::MachineId::Red);
        start(red);
        for (int ball = 0; ball < 6; ++ball) {
            support::tick(*form, red.id);
            button(red.draw)->click();
        }
    }
    start(m);
    support::tick(*form, m.id);
    if (m.id != engine::MachineId::Blue)
        button(m.draw)->click();
    auto *log = child<QPlainTextEdit>(form, m.log);
    log->setPlainText(QStringLiteral("my note"));
    button(m.clear)->setFocus();

    button(m.save)->click();
    ANSWER_MESSAGE(QStringLiteral("出球结果不完整，请继续出球！"));
    QCOMPARE(log->toPlainText(), QStringLiteral("my note"));
    QCOMPARE(form->focusWidget(), button(m.draw));
}

QUORVELA_TEST_MAIN(TestMachines)
#include "tst_machines.moc"
