// Grabs each page of the main window into OUTDIR/page<N>.png.
#include "UnitMain.h"
#include "application.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setupApplication(app);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;

    TForm1 form;
    form.show();
    auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QApplication::processEvents();
        const QString file = out.filePath(QStringLiteral("page%1.png").arg(page + 1));
        if (!form.grab().save(file))
            return 1;
    }
    return 0;
}
