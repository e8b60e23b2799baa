// What a person sees of the program on a compositor that runs in a window
// of a virtual X server: the tests look at the X screen, where the
// compositor shows its output at 0,0. A Wayland client is not told where
// its windows are, and not every compositor says (Mutter has no such
// client), so the windows are found as Qt draws their title bars and
// borders: in the palette's window colour, a bar across the top with the
// window's buttons at its right end. The platform-theme session test uses
// its shot and same on a plain X screen.
//
//   look shot FILE                      the X screen, saved
//   look frames SHOT                    each window's frame: x y w h
//   look buttons SHOT X Y W             close, maximize, minimise: x y each
//   look caption SHOT X Y W             the caption's centre, from the bar's
//   look black SHOT X Y W H             fails where a 12x12 square is black
//   look moving X Y W H A B...          where any B differs from A: x y w h, or none
//   look same A B X Y W H [MX MY MW MH] fails where A and B differ, but in M
//   look find A X Y W H B [MX MY MW MH] where A's rect shows in B: x y
//   look active SHOT X Y W              fails unless the bar is the active one
//   look boxes SHOT X Y W               the other windows' bars, found by the
//                                       buttons of the bar at X Y: right top
//   look qt                             Qt's version
#include <QApplication>
#include <QImage>
#include <QLibraryInfo>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The colour of the bar and borders: the program's style's window colour,
// from which Qt's Wayland title bar takes its background.
QRgb barColour()
{
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    const QRgb colour = fusion->standardPalette().color(QPalette::Active, QPalette::Window).rgb();
    delete fusion;
    return colour;
}

QRgb bar = 0; // barColour(), once the application exists

// Around a running display, what its next numbers may touch.
constexpr int Slack = 8;

bool isBar(const QImage &image, int x, int y)
{
    return image.rect().contains(x, y) && (image.pixel(x, y) & 0xffffff) == (bar & 0xffffff);
}

bool barRow(const QImage &image, int y, int from, int to)
{
    for (int x = from; x <= to; ++x) {
        if (!isBar(image, x, y))
            return false;
    }
    return true;
}

// A frame's top edge: four rows of bar colour at least 120 px long whose
// ends are cut by the bar's rounded corners: ten rows down, the side
// borders reach a pixel or three further out. A window found before it (higher on the
// screen) may lie over it, in the same colour: its bar is then cut where
// that window lies, and counts from there.
QList<QRect> frames(const QImage &image)
{
    QList<QRect> found;
    for (int y = 0; y + 12 < image.height(); ++y) {
        int x = 0;
        while (x < image.width()) {
            if (!isBar(image, x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 < image.width() && isBar(image, end + 1, y))
                ++end;
            int from = x;
            x = end + 1;
            const int middle = (from + end) / 2;
            // The windows that may lie over this one: not those it lies in.
            QList<QRect> over;
            for (const QRect &f : found) {
                if (!f.contains(middle, y))
                    over << f;
                else if (y < f.top() + 4)
                    from = end + 1; // a row of that window's own bar
            }
            auto covered = [&over](int px, int py) {
                return std::ranges::any_of(over, [&](const QRect &f) { return f.contains(px, py); });
            };
            const int start = from;
            while (from <= end && covered(from, y))
                ++from;
            // Cut too where the screen ends.
            const bool cutLeft = from != start || from == 0;
            int last = from;
            while (last < end && !covered(last + 1, y))
                ++last;
            const bool cutRight = last != end || last == image.width() - 1;
            end = last;
            if (end - from < 120 || !barRow(image, y + 1, from, end) || !barRow(image, y + 2, from, end)
                || !barRow(image, y + 3, from, end))
                continue;
            // The side borders, ten rows down, where the corners are square.
            int left = from;
            while (isBar(image, left - 1, y + 10) && !covered(left - 1, y + 10))
                --left;
            int right = end;
            while (isBar(image, right + 1, y + 10) && !covered(right + 1, y + 10))
                ++right;
            auto corner = [](int cut) { return cut >= 1 && cut <= 3; }; // the bar's radius
            if ((!cutLeft && !corner(from - left)) || (!cutRight && !corner(right - end)))
                continue;
            // Down the side border that shows.
            const int side = cutLeft ? right - 1 : left + 1;
            int bottom = y + 10;
            while (isBar(image, side, bottom + 1) && !covered(side, bottom + 1))
                ++bottom;
            if (bottom - y < 40)
                continue;
            found << QRect(QPoint(left, y), QPoint(right, bottom + 1));
        }
    }
    return found;
}

// The bar's height: twice the distance from its top to the middle of the
// rightmost button's mark (close), which Qt centres on the bar.
int barHeight(const QImage &image, const QRect &frame)
{
    auto inkInRow = [&](int y) {
        for (int x = frame.right() - 30; x <= frame.right() - 3; ++x) {
            if (!isBar(image, x, y))
                return true;
        }
        return false;
    };
    int top = frame.top() + 3;
    while (top < frame.top() + 60 && !inkInRow(top))
        ++top;
    int bottom = top;
    while (bottom < frame.top() + 60 && inkInRow(bottom + 1))
        ++bottom;
    return top + bottom + 1 - 2 * frame.top();
}

// The bar's buttons from its right end: runs of columns with ink, three
// apart from one another.
QList<QRect> buttons(const QImage &image, const QRect &frame)
{
    const int rows = barHeight(image, frame);
    QList<QRect> marks;
    QRect current;
    int gap = 0;
    for (int x = frame.right() - 3; x > frame.left() + frame.width() / 2 && marks.size() < 3; --x) {
        QRect ink;
        for (int y = frame.top() + 3; y < frame.top() + rows; ++y) {
            if (!isBar(image, x, y))
                ink |= QRect(x, y, 1, 1);
        }
        if (!ink.isNull()) {
            current |= ink;
            gap = 0;
        } else if (!current.isNull() && ++gap >= 3) {
            marks << current;
            current = QRect();
        }
    }
    return marks;
}

QRect rectArgs(char **argv)
{
    return {std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])};
}

bool differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 24;
}

QImage load(const char *file)
{
    QImage image(QString::fromLocal8Bit(file));
    if (image.isNull()) {
        std::fprintf(stderr, "look: cannot read %s\n", file);
        std::exit(2);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

int usage()
{
    std::fputs("usage: look shot|frames|buttons|caption|black|moving|same|find ...\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Only a shot needs the X server.
    const bool shot = argc > 1 && qstrcmp(argv[1], "shot") == 0;
    qputenv("QT_QPA_PLATFORM", shot ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    bar = barColour();
    if (argc == 2 && qstrcmp(argv[1], "qt") == 0) {
        std::puts(qPrintable(QLibraryInfo::version().toString()));
        return 0;
    }
    if (argc < 3)
        return usage();
    const QByteArray command = argv[1];
    if (command == "shot")
        return QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (command == "moving" && argc >= 8) {
        const QRect area = rectArgs(argv + 2);
        const QImage first = load(argv[6]);
        QRect diff;
        for (int i = 7; i < argc; ++i) {
            const QImage other = load(argv[i]);
            const QRect common = area & first.rect() & other.rect();
            for (int y = common.top(); y <= common.bottom(); ++y) {
                for (int x = common.left(); x <= common.right(); ++x) {
                    if (differs(first.pixel(x, y), other.pixel(x, y)))
                        diff |= QRect(x, y, 1, 1);
                }
            }
        }
        if (diff.isNull())
            std::puts("none");
        else
            std::printf("%d %d %d %d\n", diff.x(), diff.y(), diff.width(), diff.height());
        return 0;
    }
    const QImage a = load(argv[2]);
    if (command == "frames") {
        for (const QRect &f : frames(a))
            std::printf("%d %d %d %d\n", f.x(), f.y(), f.width(), f.height());
        return 0;
    }
    if ((command == "buttons" || command == "caption" || command == "active" || command == "boxes")
        && argc >= 6) {
        const QRect frame(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), 60);
        const QList<QRect> marks = buttons(a, frame);
        if (marks.size() < 3) {
            std::fprintf(stderr, "look: %lld buttons on the bar at %d,%d\n",
                         static_cast<long long>(marks.size()), frame.x(), frame.y());
            return 1;
        }
        if (command == "active") {
            // Qt draws an active bar's buttons in the text colour, black,
            // and an inactive one's in the disabled text colour, grey.
            int darkest = 255;
            for (int y = marks.first().top(); y <= marks.first().bottom(); ++y) {
                for (int x = marks.first().left(); x <= marks.first().right(); ++x)
                    darkest = std::min(darkest, qGray(a.pixel(x, y)));
            }
            return darkest < 0x30 ? 0 : 1;
        }
        if (command == "boxes") {
            // The buttons' strokes on this bar, as a mask; wherever the same
            // mask shows on bar colour, another window's bar ends there.
            const QRect strip = (marks.first() | marks.last()).adjusted(-2, -2, 2, 2);
            auto ink = [&a](int x, int y) { return !isBar(a, x, y); };
            const int fromRight = frame.right() - strip.right();
            const int fromTop = strip.top() - frame.top();
            for (int y = 0; y + strip.height() <= a.height(); ++y) {
                for (int x = 0; x + strip.width() <= a.width(); ++x) {
                    if (x == strip.left() && y == strip.top())
                        continue;
                    bool same = true;
                    for (int dy = 0; dy < strip.height() && same; ++dy) {
                        for (int dx = 0; dx < strip.width() && same; ++dx)
                            same = ink(x + dx, y + dy) == ink(strip.left() + dx, strip.top() + dy);
                    }
                    if (same)
                        std::printf("%d %d\n", x + strip.width() - 1 + fromRight, y - fromTop);
                }
            }
            return 0;
        }
        if (command == "buttons") {
            for (const QRect &m : marks)
                std::printf("%d %d\n", m.center().x(), m.center().y());
            return 0;
        }
        // The caption: the ink between the icon's place and the buttons, in
        // the rows of a bar whose middle is the buttons'.
        QRect ink;
        const int rows = barHeight(a, frame);
        for (int y = frame.top() + 3; y < frame.top() + rows; ++y) {
            for (int x = frame.left() + rows + 8; x < marks.last().left() - 4; ++x) {
                if (!isBar(a, x, y))
                    ink |= QRect(x, y, 1, 1);
            }
        }
        if (ink.isNull())
            return 1;
        std::printf("%d\n", ink.center().x() - (frame.left() + frame.width() / 2));
        return 0;
    }
    if (command == "black" && argc >= 7) {
        const QRect area = rectArgs(argv + 3) & a.rect();
        for (int y = area.top(); y + 12 <= area.bottom() + 1; y += 6) {
            for (int x = area.left(); x + 12 <= area.right() + 1; x += 6) {
                bool black = true;
                for (int dy = 0; dy < 12 && black; ++dy) {
                    for (int dx = 0; dx < 12 && black; ++dx)
                        black = (a.pixel(x + dx, y + dy) & 0xffffff) == 0;
                }
                if (black) {
                    std::printf("black at %d,%d\n", x, y);
                    return 1;
                }
            }
        }
        return 0;
    }
    if (argc < 8)
        return usage();
    if (command == "same") {
        const QImage b = load(argv[3]);
        const QRect area = rectArgs(argv + 4) & a.rect() & b.rect();
        const QRect mask = argc >= 12 ? rectArgs(argv + 8).adjusted(-Slack, -Slack, Slack, Slack) : QRect();
        QRect diff;
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (!mask.contains(x, y) && differs(a.pixel(x, y), b.pixel(x, y))) {
                    diff |= QRect(x, y, 1, 1);
                    ++count;
                }
            }
        }
        if (count == 0)
            return 0;
        std::printf("%d pixels differ, within %d,%d %dx%d\n", count, diff.x(), diff.y(), diff.width(),
                    diff.height());
        return 1;
    }
    if (command == "find") {
        const QRect area = rectArgs(argv + 3) & a.rect();
        const QImage b = load(argv[7]);
        const QRect mask = argc >= 12 ? rectArgs(argv + 8).adjusted(-Slack, -Slack, Slack, Slack) : QRect();
        // Sample points of the area, clear of the mask; then every place
        // where all of them match, checked whole.
        QList<QPoint> samples;
        for (int y = area.top(); y <= area.bottom(); y += 7) {
            for (int x = area.left(); x <= area.right(); x += 11) {
                if (!mask.contains(x, y))
                    samples << QPoint(x, y);
            }
        }
        auto matches = [&](QPoint shift, const QList<QPoint> &points) {
            for (const QPoint &p : points) {
                const QPoint q = p + shift;
                if (!b.rect().contains(q) || differs(a.pixel(p), b.pixel(q)))
                    return false;
            }
            return true;
        };
        for (int dy = -area.top(); dy + area.bottom() < b.height(); ++dy) {
            for (int dx = -area.left(); dx + area.right() < b.width(); ++dx) {
                if (!matches(QPoint(dx, dy), samples))
                    continue;
                std::printf("%d %d\n", area.left() + dx, area.top() + dy);
                return 0;
            }
        }
        std::puts("none");
        return 1;
    }
    return usage();
}
