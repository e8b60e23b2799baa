// What the window draws, compared pixel by pixel with what it should show,
// in every theme: each machine's display idle, running, finished and halted
// (the halted permutation display must show only its "ok" cover), and no control's
// text cut off by its rectangle, on the pages, the dialogs and the messages.
#include "uitest.h"

#include "render.h"

#include "aboutdialog.h"
#include "instructionsdialog.h"
#include "machines.h"
#include "shape.h"
#include "themestore.h"

#include <QDir>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabWidget>

#include <utility>

namespace {

// Drives a real MainWindow and its dialogs through their own controls, then checks the pixels they
// paint. The _data functions build the rows, crossing themes with machines and states. Each
// matching test opens a new window, picks the theme, clicks and ticks its way to a state, and
// hands the grabbed area or the widget tree to the render helpers. The last two tests run without
// rows, on the dialogs' framed labels and on the button of a message box.
enum class State { Idle, Running, Finished, Halted };

// Forces the style's "buttons of dialog boxes carry icons", as some desktops
// set it, to show that the message's one button still has none.
class IconButtonsStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    // Only the one hint is forced. Every other hint goes to the wrapped style, so the rest of the
    // program keeps its usual behaviour.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

class TestRendering : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displaysDrawTheirState_data();
    void displaysDrawTheirState();
    void noTextIsCutOff_data();
    void noTextIsCutOff();
    void framedTextStaysInsideItsFrame();
    void messageButtonHasNoIcon();
};

void TestRendering::displaysDrawTheirState_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("machine");
    QTest::addColumn<int>("state");
    // The order must match State, because the row carries only the index and the test casts it
    // back: index 2 is named "finished" and becomes State::Finished.
    const char *states[] = {"idle", "running", "finished", "halted"};
    for (int t = 0; t < ThemeStore::count(); ++t) {
        // std::cmp_less compares the signed index with the unsigned size by value, with no sign
        // conversion.
        for (int m = 0; std::cmp_less(m, std::size(support::machines)); ++m) {
            for (int s = 0; s < 4; ++s)
                QTest::addRow("%s/%s/%s", ThemeStore::themes.at(std::size_t(t)).file,
                              support::machines[m].name, states[s])
                    << t << m << s;
        }
    }
}

void TestRendering::displaysDrawTheirState()
{
    QFETCH(int, theme);
    QFETCH(int, machine);
    QFETCH(int, state);
    const support::Machine &m = support::machines[machine];
    MainWindow form;
    chooseTheme(form, theme);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *tabs = child<QTabWidget>(&form, "pageTabs");
    tabs->setCurrentIndex(m.tab);
    if (m.games) // 22选5 and 排列3
        child<QAbstractButton>(&form, support::gameItem(m, m.tab == 1 ? 2 : 0).toLatin1().constData())
            ->click();

    auto *display = child<QLabel>(&form, m.display);
    QLabel *cover = m.cover ? child<QLabel>(&form, m.cover) : nullptr;
    QWidget *parent = display->parentWidget();
    // The area the user looks at: the display, or the cover over it.
    const QRect area = (cover ? cover : display)->geometry();
    // Both pictures are taken before anything is clicked. The idle and halted cases use atStart,
    // while the others start from bare or compare with it. A machine without a cover passes its
    // display twice, so the list never holds a null pointer.
    const QImage atStart = render::grab(parent, area);
    const QImage bare = render::background(parent, area, {display, cover ? cover : display});

    QImage expected;
    QImage shown;
    switch (State(state)) {
    case State::Idle:
        expected = render::withText(bare, area, cover ? cover : display, QStringLiteral("ok"));
        shown = atStart;
        break;
    case State::Running:
        child<QPushButton>(&form, m.start)->click();
        for (int i = 0; i < 8; ++i)
            support::tick(form, m.id);
        // Without this check an empty display would be compared with a picture of empty text, and
        // the case could pass with nothing shown.
        QVERIFY(!display->text().isEmpty());
        expected = render::withText(bare, area, display, display->text());
        shown = render::grab(parent, area);
        break;
    case State::Finished: {
        child<QPushButton>(&form, m.start)->click();
        auto *draw = child<QPushButton>(&form, m.draw);
        // The loop ends as soon as the draw button is disabled, and the limit of 10 keeps a
        // machine that never finishes from hanging the test. The check after the loop tells the
        // two endings apart.
        for (int i = 0; i < 10 && draw->isEnabled(); ++i) {
            support::tick(form, m.id);
            support::tick(form, m.id);
            draw->click();
        }
        QVERIFY(!draw->isEnabled());
        expected = bare;
        shown = render::grab(parent, area);
        break;
    }
    case State::Halted:
        child<QPushButton>(&form, m.start)->click();
        for (int i = 0; i < 8; ++i)
            support::tick(form, m.id);
        child<QPushButton>(&form, m.draw)->click();
        support::tick(form, m.id); // a ball or digit on show, for the cover to hide
        // Leaving the page and coming back brings about the halted state. The remainder keeps the
        // other page in range: from tab 2 it goes to 0 and back to 2.
        tabs->setCurrentIndex((m.tab + 1) % 3);
        tabs->setCurrentIndex(m.tab);
        // A halted machine must look exactly as it did before it was started, whatever the display
        // holds by now.
        expected = atStart;
        shown = render::grab(parent, area);
        break;
    }
    const int differing = render::differingPixels(shown, expected);
    // Up to 8 differing pixels are tolerated; 9 fail. The images are saved first because QVERIFY2
    // returns from the function on failure. Slashes in the row's tag would read as directories in
    // the file name, so they become dashes.
    if (differing > 8) {
        const QString base
            = QDir::temp().filePath(QString::fromLatin1(QTest::currentDataTag()).replace('/', '-'));
        shown.save(base + QStringLiteral("-shown.png"));
        expected.save(base + QStringLiteral("-expected.png"));
    }
    QVERIFY2(
        differing <= 8,
        qPrintable(QStringLiteral("%1 pixels differ (images in %2)").arg(differing).arg(QDir::tempPath())));
}

void TestRendering::noTextIsCutOff_data()
{
    QTest::addColumn<int>("theme");
    for (int t = 0; t < ThemeStore::count(); ++t)
        QTest::newRow(ThemeStore::themes.at(std::size_t(t)).file) << t;
}

void TestRendering::noTextIsCutOff()
{
    QFETCH(int, theme);
    MainWindow form;
    chooseTheme(form, theme);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Every page shown once, so each is laid out and polished as the user
    // sees it.
    auto *tabs = child<QTabWidget>(&form, "pageTabs");
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QApplication::processEvents();
    }
    // Clipped texts from the window, dialogs and messages gather in one list, so a failure at the
    // end names them all.
    QStringList clipped = render::clippedTexts(&form);

    for (const char *command : {"aboutAction", "instructionsAction"}) {
        child<QAction>(&form, command)->trigger();
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        clipped << render::clippedTexts(dialog);
        dialog->close();
    }
    // Both messages, as the pages raise them.
    tabs->setCurrentIndex(1);
    // The order matters: the start button is tried before this test picks a game. For the save
    // button, a game is picked and the machine started first, so that its click raises the other
    // message.
    for (const char *button : {"combinationStartButton", "combinationSaveButton"}) {
        if (button == QLatin1String("combinationSaveButton")) {
            child<QAbstractButton>(&form, "combinationGame0")->click();
            child<QPushButton>(&form, "combinationStartButton")->click();
        }
        child<QPushButton>(&form, button)->click();
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        clipped << render::clippedTexts(box);
        box->close();
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

// The dialogs' framed lines keep clear of their rounded frames: every pixel
// of their ink lies inside the frame, not on its line.
void TestRendering::framedTextStaysInsideItsFrame()
{
    AboutDialog about;
    InstructionsDialog instructions;
    const std::pair<QDialog *, QStringList> framed[] = {
        {&about, {"versionLabel", "copyrightLabel", "rightsLabel", "homePageLink"}},
        {&instructions, {"textLabel"}},
    };
    for (const auto &[dialog, labels] : framed) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const auto *frame = child<Shape>(dialog, "frame");
        // The outline is moved by the frame's position to match label->pos() below, which holds
        // only while frame and labels share a parent.
        const QPainterPath inside = frame->outline().translated(frame->pos());
        for (const QString &name : labels) {
            auto *label = child<QLabel>(dialog, name.toLatin1().constData());
            const QImage ink = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            int outside = 0;
            for (int y = 0; y < ink.height(); ++y) {
                for (int x = 0; x < ink.width(); ++x) {
                    const QPointF at = QPointF(label->pos()) + QPointF(x + 0.5, y + 0.5);
                    // Alpha of 24 or less is taken as faint edge smoothing and ignored. The 2 by 2
                    // box reaches half a pixel past the pixel on each side: for x = 10 it spans
                    // 9.5 to 11.5, so ink touching the outline counts as outside.
                    if (qAlpha(ink.pixel(x, y)) > 24
                        && !inside.contains(QRectF(at - QPointF(1, 1), QSizeF(2, 2))))
                        ++outside;
                }
            }
            QVERIFY2(outside == 0,
                     qPrintable(QStringLiteral("%1: %2 pixels on or past the frame").arg(name).arg(outside)));
        }
    }
}

void TestRendering::messageButtonHasNoIcon()
{
    const QString style = QApplication::style()->name(); // setStyle frees the old style
    // The application owns the new style, and the proxy owns the style it wraps, so neither is
    // deleted here.
    QApplication::setStyle(new IconButtonsStyle(QStyleFactory::create(style)));
    MainWindow form;
    form.show();
    // A disabled button ignores click(), so it is enabled by hand instead of playing a draw first.
    child<QPushButton>(&form, "doubleColourSaveButton")->setEnabled(true);
    child<QPushButton>(&form, "doubleColourSaveButton")->click();
    const ShownMessage msg = answerMessage();
    // The plain style returns before the checks, since a failing check leaves the function and
    // would pass the forced style on to later tests.
    QApplication::setStyle(QStyleFactory::create(style));
    QVERIFY(msg.seen);
    QCOMPARE(msg.buttons, 1);
    QCOMPARE(msg.buttonText, QStringLiteral("确定"));
    QVERIFY(!msg.buttonHasIcon);
}

QUORVELA_TEST_MAIN(TestRendering)
#include "tst_rendering.moc"
