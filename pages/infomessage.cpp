#include "infomessage.h"

#include <QMessageBox>
#include <QPushButton>

void showInformation(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("重要提示..."), text,
                    QMessageBox::Ok, parent ? parent->window() : nullptr);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}
