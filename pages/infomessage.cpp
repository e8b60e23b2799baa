#include "infomessage.h"

#include "fixedframe.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

// Shown without a nested event loop, so whatever pressed the button (the
// mouse, the keyboard, an accessibility client) gets its answer at once. The
// one button is a plain one: a standard button would carry the style's icon.
void showInformation(QWidget *parent, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("重要提示..."), text,
                                QMessageBox::NoButton, parent ? parent->window() : nullptr);
    QPushButton *ok = box->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    keepFixedFrame(box);
    box->show();
}

bool windowHeld() { return QApplication::activeModalWidget() != nullptr; }
