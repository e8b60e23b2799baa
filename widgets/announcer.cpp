#include "announcer.h"

#include "accessiblefactory.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

class StatusAccessible : public WidgetAccessible
{
public:
    explicit StatusAccessible(Announcer *announcer)
        : WidgetAccessible(announcer, QAccessible::StatusBar)
    { }
};

// Nameless: a screen reader that read a name here would say the message
// twice, and leave its label out of braille when the name holds it.
class NoteAccessible : public WidgetAccessible
{
public:
    explicit NoteAccessible(QWidget *note)
        : WidgetAccessible(note, QAccessible::Notification)
    { }

    QString text(QAccessible::Text) const override { return {}; }
};

} // namespace

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
    , note_(new QWidget(this))
    , text_(new QLabel(note_))
{
    useAccessibleInterface<Announcer, StatusAccessible>();
    useAccessibleInterfaceOn<NoteAccessible>(note_);
    note_->setObjectName(QStringLiteral("announcement"));
    text_->setObjectName(QStringLiteral("announcementText"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    hide();
}

QString Announcer::message() const { return text_->text(); }

void Announcer::announce(const QString &message)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Sent once the handler is done, after any move of the focus it makes:
    // screen readers that present a new focus at once cut short whatever
    // they are saying (Orca 48 does), so the focus goes first and the
    // message after it, whole.
    QTimer::singleShot(0, this, [this, message] { send(message); });
#else
    send(message);
#endif
}

void Announcer::send(const QString &message)
{
    text_->setText(message);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Spoken as it stands, without a role word. Sent from the control with
    // the focus where it is in this window: Orca 48 drops a second event of
    // a kind that comes within 0.1 s of the first, unless its source has the
    // focus, and quick takes come that fast. Otherwise from the page.
    QWidget *focus = QApplication::focusWidget();
    QWidget *source = focus && focus->window() == window() ? focus : parentWidget();
    // Polite: Orca 51 presents an assertive announcement ahead of a move of
    // the focus sent before it, and the new focus then takes the braille
    // line from it at once; a polite one waits its turn behind the focus.
    QAccessibleAnnouncementEvent event(source, message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    // A notification is presented when it starts showing, in the order
    // events come: sent at once, before any move of the focus, it is heard
    // first. The notification stays hidden: the events alone tell the
    // screen reader, first that the label changed (so that no stale copy of
    // it is read), then that the notification appeared and went again.
    QAccessibleEvent renamed(text_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(note_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent hidden(note_, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
#endif
    Q_EMIT announced(message);
}
