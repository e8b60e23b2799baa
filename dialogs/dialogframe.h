#pragma once

#include <QPoint>

class QDialog;

// Fixed at its laid-out size and place, and freed when it closes.
void setupDialogFrame(QDialog *dialog, QPoint place);
