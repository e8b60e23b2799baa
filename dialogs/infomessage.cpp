#include "infomessage.h"

#include "accessiblefactory.h"
#include "fixedframe.h"
#include "modalbox.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The message as a screen reader meets it: an alert named by its caption,
// whose text the screen reader meets as the label of the box's button (see
// below), and so reads once, as the focus lands on the button.
class InformationAccessible : public WidgetAccessible
{
public:
    explicit InformationAccessible(QMessageBox *box)
        : WidgetAccessible(box, QAccessible::AlertMessage)
    { }
};

// The box's one button, of a class of its own, so that a screen reader meets
// its interface from its first event on: Qt 6.8 tells of the button as the
// box takes it, and an interface replaced later is asked after in vain.
class MessageButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;
};

// The box's button, labelled by the message: a screen reader shows the
// focus on a braille display and ends whatever it flashed there before,
// the alert it presents as the box opens among them, so the message goes
// on the line with the button that takes the focus. Its text no longer
// counts among the box's own labels, and is not read twice.
class MessageButtonAccessible : public WidgetAccessible
{
public:
    explicit MessageButtonAccessible(QPushButton *button)
        : WidgetAccessible(button, QAccessible::Button)
    { }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? button()->text() : WidgetAccessible::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = WidgetAccessible::state();
        state.defaultButton = button()->isDefault();
        state.pressed = button()->isDown();
        return state;
    }
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        // Qt finds a label whose buddy a widget is among the widget's
        // siblings (from 6.11 on, further afield); the message's is not one.
        auto related = WidgetAccessible::relations(match);
        if (match & QAccessible::Label) {
            for (QLabel *label : button()->window()->findChildren<QLabel *>()) {
                const std::pair<QAccessibleInterface *, QAccessible::Relation> labels{
                    QAccessible::queryAccessibleInterface(label), QAccessible::Label};
                if (label->buddy() == button() && !related.contains(labels))
                    related.append(labels);
            }
        }
        return related;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            button()->animateClick();
    }

private:
    QPushButton *button() const { return static_cast<QPushButton *>(widget()); }
};

// The one button is a plain one: a standard button would carry the style's
// icon.
QMessageBox *makeBox(QWidget *window)
{
    // By class, before the box is made: Qt 6.8 tells a screen reader of it
    // as it is built. It is the program's only kind of message box.
    useAccessibleInterface<QMessageBox, InformationAccessible>();
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("重要提示..."), QString(),
                                QMessageBox::NoButton, window);
    // Said without the caption's dots, as the menu items are.
    box->setAccessibleName(QStringLiteral("重要提示"));
    useAccessibleInterface<MessageButton, MessageButtonAccessible>();
    auto *ok = new MessageButton(QStringLiteral("确定"), box);
    box->addButton(ok, QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    // Read, not selected: a selectable text goes through a text control of
    // Qt's, whose text events a screen reader cannot be given for a label.
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    keepFixedFrame(box);
    // A closed box, kept for the next message, says nothing: Orca 51's
    // say-all walks on from the window to the program's other windows,
    // shown or not, and read a message closed long before.
    QObject::connect(box, &QDialog::finished, box, [box] { box->setText(QString()); });
    return box;
}

} // namespace

// One box per window, kept once closed and shown again with the next
// message: a screen reader asks after the window it left for a while, and
// a freed one would leave its questions unanswered.
void showInformation(QWidget *parent, const QString &text)
{
    QWidget *window = parent ? parent->window() : nullptr;
    const QString name = QStringLiteral("informationBox");
    auto *kept = window ? window->findChild<QMessageBox *>(name, Qt::FindDirectChildrenOnly) : nullptr;
    QMessageBox *box = kept && !kept->isVisible() ? kept : makeBox(window);
    if (!kept && window)
        box->setObjectName(name);
    else if (box != kept) // no window to keep it, or its box is open still
        box->setAttribute(Qt::WA_DeleteOnClose);
    box->setText(text);
    // The message labels the button (see MessageButtonAccessible).
    for (QLabel *label : box->findChildren<QLabel *>())
        label->setBuddy(label->text() == text ? box->defaultButton() : nullptr);
    openModal(box, parent);
}

#include "infomessage.moc"
