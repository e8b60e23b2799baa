#include "dialogframe.h"

#include "fixedframe.h"

#include <QDialog>

QFont dialogFont(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

void setupDialogFrame(QDialog *dialog, QPoint place)
{
    dialog->setFixedSize(dialog->size());
    dialog->move(place);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    keepFixedFrame(dialog);
}
