#pragma once

#include <QWidget>

// Says a short message through the screen reader, whatever has the keyboard
// focus. Where Qt can ask for an announcement (Qt 6.8 and later), it does;
// before that, a screen reader reads a notification out as it appears, as it
// does an alert on a web page, so the announcer is a notification that only
// assistive technology meets: never shown, taking no room, no focus and no
// pointer, its name the message.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Says `message`: with Qt 6.8 and later once the current handler is
    // done, after the focus it moved; before, at once, ahead of it.
    void announce(const QString &message);

    // What it says, or last said.
    QString message() const { return message_; }

Q_SIGNALS:
    // Raised as the message goes out to assistive technology.
    void announced(const QString &message);

private:
    void send(const QString &message);

    QString message_;
};
