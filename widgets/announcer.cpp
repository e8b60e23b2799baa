#include "announcer.h"

#include "accessiblefactory.h"

#include <QAccessibleWidget>
#include <QTimer>

namespace {

class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    { }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const Announcer *>(widget())->message() : QString();
    }
};

} // namespace

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    useAccessibleInterface<Announcer, AnnouncerAccessible>();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    hide();
}

void Announcer::announce(const QString &message)
{
    QTimer::singleShot(0, this, [this, message] {
        message_ = message;
        notify();
    });
}

// A notification is read when it starts showing. The widget stays hidden:
// the events alone tell the screen reader, first that the name changed (so
// that no stale copy of it is read), then that it appeared and went again.
void Announcer::notify()
{
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    Q_EMIT announced(message_);
}
