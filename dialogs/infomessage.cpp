#include "infomessage.h"

#include "accessiblefactory.h"
#include "fixedframe.h"
#include "modalbox.h"

#include <QAccessibleWidget>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The message as a screen reader meets it: an alert whose text is the
// message. Orca reads a box's own text first; without it, it looks for
// labels in the box, and Orca 48 skips every label of fewer than three
// words, which a Chinese sentence is.
class InformationAccessible : public ReadableWidgetAccessible
{
public:
    explicit InformationAccessible(QMessageBox *box)
        : ReadableWidgetAccessible(box, QAccessible::AlertMessage)
    { }

protected:
    // A closed box, kept for the next message, says nothing: Orca 51's
    // say-all walks on from the window to the program's other windows,
    // shown or not, and read a message closed long before.
    QString content() const override
    {
        return widget()->isVisible() ? static_cast<const QMessageBox *>(widget())->text() : QString();
    }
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
    QPushButton *ok = box->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    // Read, not selected: a selectable text goes through a text control of
    // Qt's, whose text events a screen reader cannot be given for a label.
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    keepFixedFrame(box);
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
    openModal(box, parent);
}
