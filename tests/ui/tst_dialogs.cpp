// The About and instructions dialogs: a fresh modal dialog per menu command,
// shown without a nested loop and freed on close by either way; the link's
// colours, its tooltip's, how the mouse, the keyboard and a screen reader
// reach it and what it may open; the instructions text; the machines ticking
// on behind a dialog.
#include "uitest.h"

#include "aboutdialog.h"
#include "instructionsdialog.h"
#include "render.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QPointer>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

#include <algorithm>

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
bool openAndClose(MainWindow &form, const char *command)
{
    child<QAction>(&form, command)->trigger();
    QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog)
        return false;
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog && !dialog->isVisible();
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachCommandShowsItsDialogAsNew_data();
    void eachCommandShowsItsDialogAsNew();
    void aboutFrame();
    void aboutPictureIsSharp();
    void linkColoursFollowThePointer();
    void linkTooltipKeepsItsOwnColours();
    void linkIsReachedByKeyboardAndScreenReader();
    void linkOpensTheHomePageOnly_data();
    void linkOpensTheHomePageOnly();
    void instructionsText();
    void machinesTickBehindADialog();
    void thousandOpensLeaveNothingBehind();
};

void TestDialogs::eachCommandShowsItsDialogAsNew_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("byButton");
    QTest::newRow("about, button") << "aboutAction"
                                   << "关于" << true;
    QTest::newRow("about, title bar") << "aboutAction"
                                      << "关于" << false;
    QTest::newRow("instructions, button") << "instructionsAction"
                                          << "Form4" << true;
    QTest::newRow("instructions, title bar") << "instructionsAction"
                                             << "Form4" << false;
}

void TestDialogs::eachCommandShowsItsDialogAsNew()
{
    QFETCH(QString, command);
    QFETCH(QString, caption);
    QFETCH(bool, byButton);
    MainWindow form;
    form.show();

    QPointer<QDialog> first;
    for (int round = 0; round < 2; ++round) {
        // The command returns at once, with the dialog up and modal.
        child<QAction>(&form, command.toLatin1().constData())->trigger();
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(!dialog->parent()); // a window of its own
        // and over the window: kept above it, minimised and restored with it
        QCOMPARE(dialog->windowHandle()->transientParent(), form.windowHandle());
        QCOMPARE(dialog->windowTitle(), caption);
        // The same dialog each time, kept while closed (a screen reader asks
        // after a window it left), yet opened as new: the focus on its
        // button, whatever it was on as the dialog closed.
        if (round == 0)
            first = dialog;
        QCOMPARE(dialog, first.data());
        QCOMPARE(dialog->focusWidget(), child<QPushButton>(dialog, "closeButton"));
        if (auto *link = dialog->findChild<QWidget *>("homePageLink"))
            link->setFocus();
        if (byButton)
            child<QPushButton>(dialog, "closeButton")->click();
        else
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first); // kept
        QVERIFY(!dialog->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
    }
}

void TestDialogs::aboutFrame()
{
    AboutDialog about;
    QCOMPARE(about.size(), QSize(299, 455));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QCOMPARE(about.pos(), QPoint(364, 147));
    QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(child<QLabel>(&about, "versionLabel")->text(), QStringLiteral("Quorvela  V2.1"));
    QCOMPARE(child<QLabel>(&about, "makerLabel")->text(), QStringLiteral("Hollevar（Vostrane）"));
    QVERIFY(!child<QLabel>(&about, "picture")->pixmap().isNull());
    QCOMPARE(child<QPushButton>(&about, "closeButton")->text(), QStringLiteral("确定"));

    InstructionsDialog instructions;
    QCOMPARE(instructions.size(), QSize(217, 212));
    QCOMPARE(instructions.pos(), QPoint(383, 251));
    QCOMPARE(child<QPushButton>(&instructions, "closeButton")->text(), QStringLiteral("关闭"));
    QCOMPARE(child<QLabel>(&instructions, "textLabel")->toolTip(), QStringLiteral("中奖了别忘了我哦！"));
}

// Whatever the screen's scale (the suite runs this at 1, 1.25, 1.5 and 2),
// the About picture has a pixel of its own for every pixel it covers on the
// screen, and is drawn from it: never a small picture stretched.
void TestDialogs::aboutPictureIsSharp()
{
    AboutDialog about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto *picture = child<QLabel>(&about, "picture");
    const qreal ratio = picture->devicePixelRatio();
    const QPixmap source = picture->pixmap();
    QVERIFY2(source.width() >= picture->width() * ratio && source.height() >= picture->height() * ratio,
             qPrintable(QStringLiteral("%1x%2 pixels cover %3x%4 at a scale of %5")
                            .arg(source.width())
                            .arg(source.height())
                            .arg(picture->width())
                            .arg(picture->height())
                            .arg(ratio)));
    const QImage shown = picture->grab().toImage();
    const QImage drawn
        = source.toImage().scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int differing = render::differingPixels(shown.convertToFormat(QImage::Format_ARGB32),
                                                  drawn.convertToFormat(QImage::Format_ARGB32));
    QVERIFY2(differing <= shown.width() * shown.height() / 100,
             qPrintable(QStringLiteral("%1 of %2x%3 pixels differ")
                            .arg(differing)
                            .arg(shown.width())
                            .arg(shown.height())));
}

void TestDialogs::linkColoursFollowThePointer()
{
    AboutDialog about;
    about.show();
    auto *link = child<QLabel>(&about, "homePageLink");
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->toolTip(), QStringLiteral("点击打开作者主页！"));
    QCOMPARE(textColour(link), QColor(Qt::blue));
    QVERIFY(link->font().underline());
    QCOMPARE(link->font().family(), child<QLabel>(&about, "versionLabel")->font().family());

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
    AboutDialog about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto *link = child<QLabel>(&about, "homePageLink");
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
    auto *plain = child<QLabel>(&about, "versionLabel");
    plain->setToolTip(link->toolTip());
    const QColor usual = tipColour(plain);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(link, &enter);
    QCOMPARE(textColour(link), QColor(Qt::red));
    QCOMPARE(tipColour(link), usual);
}

void TestDialogs::linkIsReachedByKeyboardAndScreenReader()
{
    AboutDialog about;
    about.show();
    about.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    auto *link = child<QLabel>(&about, "homePageLink");
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(&about, "closeButton")); // Enter still closes
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), link);

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(link);
    QCOMPARE(face->role(), QAccessible::Link);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("http://www.example.com"));
    QVERIFY(face->state().focusable);
    QVERIFY(face->actionInterface());
    QCOMPARE(face->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
}

// The link shows the maker's home page and opens it, by every way of
// pressing it, and only it: whatever the label is made to show (by an
// accessibility client, say), nothing else is handed to the desktop.
void TestDialogs::linkOpensTheHomePageOnly_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("way");
    const std::pair<const char *, const char *> addresses[] = {{"as shipped", ""},
                                                               {"https", "https://www.example.com/quorvela"},
                                                               {"file", "file:///etc/passwd"},
                                                               {"mail", "mailto:vostrane@example.com"},
                                                               {"script", "javascript:alert(1)"},
                                                               {"command", "http://example.com; rm -rf ~"}};
    for (const auto &[name, address] : addresses) {
        for (const char *way : {"click", "enter", "space", "screen reader"})
            QTest::addRow("%s, %s", name, way) << QString::fromLatin1(address) << QString::fromLatin1(way);
    }
}

void TestDialogs::linkOpensTheHomePageOnly()
{
    QFETCH(QString, shown);
    QFETCH(QString, way);
    UrlCatcher browser;
    AboutDialog about;
    about.show();
    auto *link = child<QLabel>(&about, "homePageLink");
    QCOMPARE(link->text(), QStringLiteral("http://www.example.com"));
    if (!shown.isEmpty())
        link->setText(shown);

    if (way == QLatin1String("click")) {
        QTest::mouseClick(link, Qt::LeftButton);
    } else if (way == QLatin1String("screen reader")) {
        QAccessible::queryAccessibleInterface(link)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    } else {
        link->setFocus();
        QTest::keyClick(link, way == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Space);
    }
    QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("http://www.example.com"))});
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
    QCOMPARE(InstructionsDialog::instructions().split('\n'), expected);

    InstructionsDialog dialog;
    QTextDocument shown;
    shown.setHtml(child<QLabel>(&dialog, "textLabel")->text());
    QCOMPARE(shown.toPlainText().split(QChar::LineSeparator).join('\n').split('\n'), expected);
}

void TestDialogs::machinesTickBehindADialog()
{
    MainWindow form;
    form.show();
    child<QPushButton>(&form, "redStartButton")->click();
    auto *redDisplay = child<QLabel>(&form, "redDisplay");

    child<QAction>(&form, "aboutAction")->trigger();
    QVERIFY(QApplication::activeModalWidget());
    QStringList shownBehind;
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(30);
        shownBehind << redDisplay->text();
    }
    QApplication::activeModalWidget()->close();
    shownBehind.removeDuplicates();
    QVERIFY2(shownBehind.size() > 1, qPrintable(shownBehind.join(',')));
}

// Leaks show under LeakSanitizer (the sanitizer run); here a thousand opens
// make one dialog of each, closed, and the window takes them with it.
void TestDialogs::thousandOpensLeaveNothingBehind()
{
    auto dialogs = [] {
        return std::ranges::count_if(QApplication::topLevelWidgets(),
                                     [](QWidget *w) { return qobject_cast<QDialog *>(w) != nullptr; });
    };
    {
        MainWindow form;
        form.show();
        for (const char *command : {"aboutAction", "instructionsAction"}) {
            for (int i = 0; i < 1000; ++i)
                QVERIFY(openAndClose(form, command));
        }
        QCOMPARE(dialogs(), 2);
    }
    QCOMPARE(dialogs(), 0);
}

QUORVELA_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
