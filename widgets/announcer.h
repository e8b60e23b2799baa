#pragma once

#include <QWidget>

// Says a short message through the screen reader, whatever has the keyboard
// focus: a screen reader reads a notification out as it appears, as it does
// an alert on a web page. The announcer itself is never shown and takes no
// room, no focus and no pointer; only assistive technology meets it, as a
// notification whose name is the message.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Says `message` once the event being handled is done, so that it follows
    // whatever that handler said through the focus (a screen reader cuts
    // short what it is saying for a new notification).
    void announce(const QString &message);

    // What it says, or last said.
    QString message() const { return message_; }

Q_SIGNALS:
    // Raised as the message goes out to assistive technology.
    void announced(const QString &message);

private:
    void notify();

    QString message_;
};
