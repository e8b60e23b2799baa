#include "infomessage.h"

#include "fixedframe.h"
#include "modalbox.h"

#include <QMessageBox>
#include <QPushButton>

// The one button is a plain one: a standard button would carry the style's
// icon.
void showInformation(QWidget *parent, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("重要提示..."), text,
                                QMessageBox::NoButton, parent ? parent->window() : nullptr);
    QPushButton *ok = box->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    keepFixedFrame(box);
    openModal(box, parent);
}
