#pragma once

#include <QFont>
#include <QPoint>

class QDialog;

// A dialog's own font; set it before the form is built: a font set later
// is lost on the controls that have a style sheet of their own.
QFont dialogFont(const QString &family, int pixels);

// Fixed at its laid-out size and place, and freed when it closes.
void setupDialogFrame(QDialog *dialog, QPoint place);
