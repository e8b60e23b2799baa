#include "screenplace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

QPoint placeOnScreen(QPoint place, QSize size, const QRect &available)
{
    const int x = std::max(available.left(), std::min(place.x(), available.right() + 1 - size.width()));
    const int y = std::max(available.top(), std::min(place.y(), available.bottom() + 1 - size.height()));
    return {x, y};
}

namespace {

// The frame is known only once the window is shown, and on X11 only after
// the window manager has put it round the window, which it reports by
// moving the window into it: the window is fitted again as it is shown, and
// at each move until a fit has counted a frame.
class OnScreen : public QObject
{
public:
    explicit OnScreen(QWidget *window)
        : QObject(window)
        , window_(window)
    {
        window->installEventFilter(this);
    }

    void fit()
    {
        const QRect frame = window_->frameGeometry();
        frameCounted_ = frame != window_->geometry();
        const QScreen *shownOn = QGuiApplication::screenAt(frame.center());
        const QRect available = (shownOn ? shownOn : QGuiApplication::primaryScreen())->availableGeometry();
        const QPoint place = placeOnScreen(frame.topLeft(), frame.size(), available);
        if (place != frame.topLeft())
            window_->move(place); // a window's place is its frame's
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, this, &OnScreen::fit);
        else if (event->type() == QEvent::Move && window_->isVisible() && !frameCounted_)
            fit();
        return false;
    }

private:
    QWidget *const window_;
    bool frameCounted_ = false; // a fit has counted the frame the window manager added
};

} // namespace

void keepOnScreen(QWidget *window, QPoint place)
{
    window->move(place);
    (new OnScreen(window))->fit();
}
