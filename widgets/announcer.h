#pragma once

#include <QWidget>

class QLabel;

// Says a short message through the screen reader, whatever has the keyboard
// focus. Where Qt can ask for an announcement (Qt 6.8 and later), it does;
// before that, a screen reader presents a notification as it appears, as it
// does an alert on a web page. So the announcer is a status area that only
// assistive technology meets (never shown, taking no room, no focus and no
// pointer) holding a notification whose label is the message: screen readers
// speak a notification's labels and flash them on the braille line, and
// take those of a notification in a status area even though it is hidden.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Says `message`: with Qt 6.8 and later once the current handler is
    // done, after the focus it moved; before, at once, ahead of it.
    void announce(const QString &message);

    // What it says, or last said.
    QString message() const;

Q_SIGNALS:
    // Raised as the message goes out to assistive technology.
    void announced(const QString &message);

private:
    void send(const QString &message);

    QWidget *note_;
    QLabel *text_;
};
