#pragma once

#include <QPoint>

class QDialog;

// Both dialogs: a title bar with the system menu and minimise only. Given to
// the constructor, since changing the flags later re-parents the window and
// resets the fonts of controls that have a style sheet of their own.
inline constexpr Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                               | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                               | Qt::WindowCloseButtonHint;

// Fixed at its laid-out size and place, and freed when it closes.
void setupDialogFrame(QDialog *dialog, QPoint place);
