#include "UnitMain.h"
#include "application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setupApplication(app);
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
