#include "modalbox.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

void openModal(QWidget *box, const QWidget *owner)
{
    box->setWindowModality(Qt::ApplicationModal);
    box->winId();
    box->windowHandle()->setTransientParent(owner->window()->windowHandle());
    box->show();
}

bool windowHeld() { return QApplication::activeModalWidget() != nullptr; }
