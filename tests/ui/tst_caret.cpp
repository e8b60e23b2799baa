// Where assistive technology is told a result box's characters and caret
// are: where the box draws them, in the screen's own pixels. CTest runs it
// at scale 1 and again at QT_SCALE_FACTOR=2, where the screen's pixels are
// twice Qt's.
#include "uitest.h"

#include "resultbox.h"
#include "screenpixels.h"

#include <QAccessible>
#include <QImage>

#include <cmath>
#include <vector>

namespace {

// Columns of `image` (device pixels) with ink of the text: far from the
// colour at `background`, in rows `top` to `bottom`.
std::vector<bool> inkColumns(const QImage &image, QPoint background, int top, int bottom)
{
    const QColor paper = image.pixelColor(background);
    std::vector<bool> ink(std::size_t(image.width()), false);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = std::max(top, 0); y <= std::min(bottom, image.height() - 1); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - paper.red()) + std::abs(c.green() - paper.green())
                    + std::abs(c.blue() - paper.blue())
                > 96) {
                ink[std::size_t(x)] = true;
                break;
            }
        }
    }
    return ink;
}

} // namespace

class TestCaret : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void resultBoxCharactersAndCaretAreOnTheirInk_data();
    void resultBoxCharactersAndCaretAreOnTheirInk();

private:
    MainWindow *form = nullptr;
};

void TestCaret::init()
{
    form = openHeldWindow();
    QVERIFY(form);
}

void TestCaret::cleanup()
{
    delete form;
    form = nullptr;
}

void TestCaret::resultBoxCharactersAndCaretAreOnTheirInk_data()
{
    QTest::addColumn<int>("cursor");
    QTest::newRow("caret at the start") << 0;
    QTest::newRow("caret between the digits") << 1;
    QTest::newRow("caret after a cell") << 4;
    QTest::newRow("caret at the end") << 8;
}

// A result box as the window has them, its text drawn one character more
// at a time: the ink each character adds is where it is. Each character is
// told on its ink, and the caret between the ink before and after it; a
// point a quarter into a character's place is read back as that character.
void TestCaret::resultBoxCharactersAndCaretAreOnTheirInk()
{
    QFETCH(int, cursor);
    const QString text = QStringLiteral("07  12  ");
    auto *box = new ResultBox(child<QWidget>(form, "redResult")->parentWidget());
    box->setGeometry(child<QWidget>(form, "redResult")->geometry());
    box->show();
    box->raise();
    QVERIFY(QTest::qWaitForWindowExposed(box->window()));
    QAccessibleTextInterface *face = QAccessible::queryAccessibleInterface(box)->textInterface();
    QVERIFY(face);

    // The text's band, clear of the frame; the paper where no text reaches.
    const QRect inside = box->rect().adjusted(3, box->height() / 4, -3, -box->height() / 4);
    qreal ratio = 1;
    // The ink of the first k characters, for each k, in device pixels.
    std::vector<std::vector<bool>> drawn;
    for (qsizetype k = 0; k <= text.size(); ++k) {
        box->setText(text.left(k));
        const QImage image = box->grab().toImage();
        ratio = image.devicePixelRatio();
        QCOMPARE(image.width(), int(std::lround(box->width() * ratio)));
        const auto device = [&](int logical) { return int(logical * ratio); };
        std::vector<bool> ink = inkColumns(image, {device(inside.right()), device(inside.center().y())},
                                           device(inside.top()), device(inside.bottom()));
        for (std::size_t x = 0; x < ink.size(); ++x)
            ink[x] = ink[x] && int(x) >= device(inside.left()) && int(x) <= device(inside.right());
        drawn.push_back(ink);
    }
    box->setText(text);
    box->setCursorPosition(cursor);
    // The box's top left in the screen's pixels; a place told, from there,
    // in Qt's pixels.
    const QPoint corner = toScreenPixels(QRect(box->mapToGlobal(QPoint()), QSize(1, 1)), box).topLeft();
    const auto local = [&](int offset) {
        const QRect told = face->characterRect(offset).translated(-corner);
        return QRectF(QPointF(told.topLeft()) / ratio, QSizeF(told.size()) / ratio);
    };
    // Character k's ink, from its left edge to past its right one, in Qt's
    // pixels: the columns the k+1st drawing adds. Empty for a space.
    struct Ink {
        qreal left = 0;
        qreal right = 0;
        bool empty = true;
    };
    const auto inkOf = [&](qsizetype k) {
        Ink ink;
        for (std::size_t x = 0; x < drawn[std::size_t(k)].size(); ++x) {
            if (drawn[std::size_t(k) + 1][x] && !drawn[std::size_t(k)][x]) {
                if (ink.empty)
                    ink.left = qreal(x) / ratio;
                ink.right = qreal(x + 1) / ratio;
                ink.empty = false;
            }
        }
        return ink;
    };

    const QRectF caret = local(face->cursorPosition());
    QVERIFY2(caret.width() > 0 && caret.height() > 0, "the caret is told as nowhere");
    QVERIFY2(caret.top() <= inside.center().y() && inside.center().y() <= caret.bottom(),
             "the caret is told off the text's line");
    for (qsizetype k = 0; k < text.size(); ++k) {
        const Ink ink = inkOf(k);
        if (ink.empty)
            continue;
        const QString why = QStringLiteral("caret told at x %1, character %2's ink from %3 to %4")
                                .arg(caret.left())
                                .arg(k)
                                .arg(ink.left)
                                .arg(ink.right);
        if (k < cursor)
            QVERIFY2(ink.right <= caret.left() + 2, qPrintable(why));
        else
            QVERIFY2(caret.left() <= ink.left + 1, qPrintable(why));
    }

    const Ink first = inkOf(0);
    QVERIFY(!first.empty);
    const QRectF firstTold = local(0);
    const QString firstWhy = QStringLiteral("first character told at x %1 to %2, its ink from %3 to %4")
                                 .arg(firstTold.left())
                                 .arg(firstTold.left() + firstTold.width())
                                 .arg(first.left)
                                 .arg(first.right);
    // On its ink, to half a pixel of rounding: no further left of it than a
    // side bearing of a pixel.
    QVERIFY2(firstTold.left() <= first.left + 0.5 && first.right <= firstTold.left() + firstTold.width() + 0.5
                 && first.left - firstTold.left() <= 2,
             qPrintable(firstWhy));

    // Each character and the caret past them read back from their places.
    for (int k = 0; k <= text.size(); ++k) {
        const QRect told = face->characterRect(k);
        QCOMPARE(face->offsetAtPoint(told.center() - QPoint(told.width() / 4, 0)), k);
    }
}

QUORVELA_TEST_MAIN(TestCaret)
#include "tst_caret.moc"
