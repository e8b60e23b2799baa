#pragma once

class QApplication;

// Names, icon, fonts and dialogs of the application; run before the main
// window is created, by the program and by the tests alike.
void setupApplication(QApplication &app);
