/*
 * Turns Enter into a click on a container's push buttons, through one filter the container owns
 * that sees the key before they do.
 */
#include "enterpresses.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class EnterPresses : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keypad Enter carries KeypadModifier, so that bit is ignored; Ctrl+Enter passes through.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = static_cast<QPushButton *>(watched);
        if (!key->isAutoRepeat() && button->isEnabled())
            button->click();
        // Repeats are swallowed too, so a held Enter reaches no parent.
        return true;
    }
};

} // namespace

void pressWithEnter(QWidget *container)
{
    auto *filter = new EnterPresses(container);
    // Buttons added later get no filter, so call this once the container is filled.
    for (QPushButton *button : container->findChildren<QPushButton *>())
        button->installEventFilter(filter);
}
