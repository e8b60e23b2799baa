// The About and instructions dialogs: a fresh modal dialog per menu command,
// shown without a nested loop and freed on close by either way; the link's
// colours, its tooltip's, how the mouse, the keyboard and a screen reader
// reach it and what it may open; the instructions text; the machines ticking
// on behind a dialog.
#include "uitest.h"

#include "UnitAbout.h"
#include "Unitshm.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QPointer>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

namespace {

// Stands in for the desktop's browser: records what it was asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher()
    {
        for (const char *scheme : schemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~UrlCatcher() override
    {
        for (const char *scheme : schemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }

private:
    static constexpr const char *schemes[] = {"http", "https", "file", "mailto", "javascript"};
};

QColor textColour(const QLabel *label) { return label->palette().color(QPalette::WindowText); }

// Opens the dialog of `command`, which shows without a nested loop, closes
// it as the title bar's button would, and tells whether it was shown and is
// gone.
bool openAndClose(TForm1 &form, const char *command)
{
    child<QAction>(&form, command)->trigger();
    QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog)
        return false;
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachCommandShowsAFreshDialog_data();
    void eachCommandShowsAFreshDialog();
    void aboutFrame();
    void linkColoursFollowThePointer();
    void linkTooltipKeepsItsOwnColours();
    void linkIsReachedByKeyboardAndScreenReader();
    void linkOpensOnlyWebAddresses_data();
    void linkOpensOnlyWebAddresses();
    void instructionsText();
    void machinesTickBehindADialog();
    void thousandOpensLeaveNothingBehind();
};

void TestDialogs::eachCommandShowsAFreshDialog_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("byButton");
    QTest::newRow("about, button") << "N4"
                                   << "关于" << true;
    QTest::newRow("about, title bar") << "N4"
                                      << "关于" << false;
    QTest::newRow("instructions, button") << "N12"
                                          << "Form4" << true;
    QTest::newRow("instructions, title bar") << "N12"
                                             << "Form4" << false;
}

void TestDialogs::eachCommandShowsAFreshDialog()
{
    QFETCH(QString, command);
    QFETCH(QString, caption);
    QFETCH(bool, byButton);
    TForm1 form;
    form.show();

    QList<QPointer<QDialog>> seen;
    for (int round = 0; round < 2; ++round) {
        // The command returns at once, with the dialog up and modal.
        child<QAction>(&form, command.toLatin1().constData())->trigger();
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(!dialog->parent()); // owned by the application
        // and over the window: kept above it, minimised and restored with it
        QCOMPARE(dialog->windowHandle()->transientParent(), form.windowHandle());
        QCOMPARE(dialog->windowTitle(), caption);
        QVERIFY(!seen.contains(dialog));
        seen << dialog;
        if (byButton)
            child<QPushButton>(dialog, "Button1")->click();
        else
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(seen.last().isNull()); // freed on close
        QVERIFY(!QApplication::activeModalWidget());
    }
}

void TestDialogs::aboutFrame()
{
    TForm2 about;
    QCOMPARE(about.size(), QSize(299, 455));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QCOMPARE(about.pos(), QPoint(364, 147));
    QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(child<QLabel>(&about, "Label7")->text(), QStringLiteral("Quorvela  V2.1"));
    QCOMPARE(child<QLabel>(&about, "Label2")->text(), QStringLiteral("Hollevar（Vostrane）"));
    QVERIFY(!child<QLabel>(&about, "Image1")->pixmap().isNull());
    QCOMPARE(child<QPushButton>(&about, "Button1")->text(), QStringLiteral("确定"));

    TForm4 instructions;
    QCOMPARE(instructions.size(), QSize(217, 212));
    QCOMPARE(instructions.pos(), QPoint(383, 251));
    QCOMPARE(child<QPushButton>(&instructions, "Button1")->text(), QStringLiteral("关闭"));
    QCOMPARE(child<QLabel>(&instructions, "Label1")->toolTip(), QStringLiteral("中奖了别忘了我哦！"));
}

void TestDialogs::linkColoursFollowThePointer()
{
    TForm2 about;
    about.show();
    auto *link = child<QLabel>(&about, "Label10");
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->toolTip(), QStringLiteral("点击打开作者主页！"));
    QCOMPARE(textColour(link), QColor(Qt::blue));
    QVERIFY(link->font().underline());
    QCOMPARE(link->font().family(), about.font().family());

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(link, &enter);
    QCOMPARE(textColour(link), QColor(Qt::red));
    QVERIFY(link->font().underline());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    QCOMPARE(textColour(link), QColor(Qt::blue));
    QVERIFY(link->font().underline());
}

// The tooltip takes its style from the widget it explains: the link's own
// colour must not reach it.
void TestDialogs::linkTooltipKeepsItsOwnColours()
{
    TForm2 about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto *link = child<QLabel>(&about, "Label10");
    auto tipColour = [](QWidget *over) {
        QToolTip::showText(over->mapToGlobal(QPoint(2, 2)), over->toolTip(), over);
        QWidget *tip = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->inherits("QTipLabel") && w->isVisible())
                tip = w;
        }
        tip->ensurePolished();
        const QColor colour = tip->palette().color(QPalette::WindowText);
        QToolTip::hideText();
        return colour;
    };
    auto *plain = child<QLabel>(&about, "Label7");
    plain->setToolTip(link->toolTip());
    const QColor usual = tipColour(plain);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(link, &enter);
    QCOMPARE(textColour(link), QColor(Qt::red));
    QCOMPARE(tipColour(link), usual);
}

void TestDialogs::linkIsReachedByKeyboardAndScreenReader()
{
    TForm2 about;
    about.show();
    about.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    auto *link = child<QLabel>(&about, "Label10");
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(&about, "Button1")); // Enter still closes
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), link);

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(link);
    QCOMPARE(face->role(), QAccessible::Link);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("http://www.example.com"));
    QVERIFY(face->state().focusable);
    QVERIFY(face->actionInterface());
    QCOMPARE(face->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
}

void TestDialogs::linkOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("way");
    const std::pair<const char *, const char *> addresses[] = {{"shown", ""},
                                                               {"https", "https://www.example.com/quorvela"},
                                                               {"file", "file:///etc/passwd"},
                                                               {"mail", "mailto:vostrane@example.com"},
                                                               {"script", "javascript:alert(1)"},
                                                               {"command", "http://example.com; rm -rf ~"}};
    for (const auto &[name, address] : addresses) {
        const bool opens = qstrcmp(name, "shown") == 0 || qstrcmp(name, "https") == 0;
        for (const char *way : {"click", "enter", "space", "screen reader"})
            QTest::addRow("%s, %s", name, way)
                << QString::fromLatin1(address) << opens << QString::fromLatin1(way);
    }
}

void TestDialogs::linkOpensOnlyWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    QFETCH(QString, way);
    UrlCatcher browser;
    TForm2 about;
    about.show();
    auto *link = child<QLabel>(&about, "Label10");
    if (!address.isEmpty())
        link->setText(address);

    if (way == QLatin1String("click")) {
        QTest::mouseClick(link, Qt::LeftButton);
    } else if (way == QLatin1String("screen reader")) {
        QAccessible::queryAccessibleInterface(link)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    } else {
        link->setFocus();
        QTest::keyClick(link, way == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Space);
    }
    if (opens) {
        QCOMPARE(browser.opened.size(), 1);
        QCOMPARE(browser.opened[0].toString(), link->text());
    } else {
        QVERIFY(browser.opened.isEmpty());
    }
}

void TestDialogs::instructionsText()
{
    const QStringList expected{
        "    本软件是对彩票摇奖机摇奖出球",
        "的一种模拟过程，基本上达到一种",
        "随机的效果，在选择出球的时候间",
        "隔最好不要过快。",
        "    所摇出来的号码仅供您参考，若",
        "您有什么建议、意见或需增加彩票",
        "种类，请联系作者，作者欢迎交流",
        "，请发邮件到：",
        "       vostrane@example.com。    ",
        "  祝您财源广进，喜中大奖，天天好",
        "运！",
    };
    QCOMPARE(TForm4::instructions().split('\n'), expected);

    TForm4 dialog;
    QTextDocument shown;
    shown.setHtml(child<QLabel>(&dialog, "Label1")->text());
    QCOMPARE(shown.toPlainText().split(QChar::LineSeparator).join('\n').split('\n'), expected);
}

void TestDialogs::machinesTickBehindADialog()
{
    TForm1 form;
    form.show();
    child<QPushButton>(&form, "BtnRedStart")->click();
    auto *labRed = child<QLabel>(&form, "LabRed");

    child<QAction>(&form, "N4")->trigger();
    QVERIFY(QApplication::activeModalWidget());
    QStringList shownBehind;
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(30);
        shownBehind << labRed->text();
    }
    QApplication::activeModalWidget()->close();
    shownBehind.removeDuplicates();
    QVERIFY2(shownBehind.size() > 1, qPrintable(shownBehind.join(',')));
}

// Leaks show under LeakSanitizer (the sanitizer run); here every dialog must
// be gone once it closes.
void TestDialogs::thousandOpensLeaveNothingBehind()
{
    TForm1 form;
    form.show();
    for (const char *command : {"N4", "N12"}) {
        for (int i = 0; i < 1000; ++i)
            QVERIFY(openAndClose(form, command));
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QDialog *>(w));
}

QUORVELA_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
