// Grabs each page of the main window in each theme into
// OUTDIR/<theme>-page<N>.png, and the two dialogs, headless.
#include "UnitAbout.h"
#include "UnitMain.h"
#include "Unitshm.h"
#include "application.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTabWidget>

// Drives the main window through its own actions, as a user's choice would, and saves what the
// widgets paint. The first folder or picture that cannot be written ends the run with status 1,
// leaving earlier pictures in place.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setupApplication(app);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;

    // Pairs an action's object name with a file name prefix. The last one triggered is still in
    // force when the dialogs are grabbed.
    const std::pair<const char *, const char *> themes[] = {
        {"N7", "sky"}, {"N8", "green"}, {"N9", "silver"}, {"N10", "noble"},
        {"MSN1", "msn"}, {"XP1", "xp"}, {"N11", "default"}};

    TForm1 form;
    form.show();
    auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    for (const auto &[item, name] : themes) {
        form.findChild<QAction *>(QLatin1String(item))->trigger();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            // Lets events queued by the theme and page changes run before the grab.
            QApplication::processEvents();
            // Pages count from 0, files from 1: page 0 under "sky" becomes sky-page1.png.
            const QString file =
                out.filePath(QStringLiteral("%1-page%2.png").arg(QLatin1String(name)).arg(page + 1));
            if (!form.grab().save(file))
                return 1;
        }
    }

    TForm2 about;
    TForm4 instructions;
    for (const auto &[dialog, name] : {std::pair<QDialog *, const char *>{&about, "about"},
                                       {&instructions, "instructions"}}) {
        dialog->show();
        QApplication::processEvents();
        if (!dialog->grab().save(out.filePath(QLatin1String(name) + QStringLiteral(".png"))))
            return 1;
    }
    return 0;
}
