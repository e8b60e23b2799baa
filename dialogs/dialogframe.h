#pragma once

#include <QPoint>

class QDialog;

// Fixed at its laid-out size and place.
void setupDialogFrame(QDialog *dialog, QPoint place);
