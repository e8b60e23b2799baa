#pragma once

class QApplication;

// Names, icon, fonts, style, dialogs and Qt's own Chinese texts; run before
// the main window is created, by the program and by the tests alike.
void setupApplication(QApplication &app);

// Says on standard error which font package to install when no font can
// show Chinese.
void warnIfNoChineseFont();
