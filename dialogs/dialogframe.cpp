/*
 * Freezes whatever size the dialog has now, so call it after setupUi().
 */
#include "dialogframe.h"

#include "fixedframe.h"

#include <QDialog>

void setupDialogFrame(QDialog *dialog, QPoint place)
{
    dialog->setFixedSize(dialog->size());
    dialog->move(place);
    keepFixedFrame(dialog);
}
