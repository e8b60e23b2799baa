// The baseline: a plain Qt main window with the same kind of content as the
// program, set up by the program's own application set-up (fonts, style,
// icon, Qt's Chinese texts): a Chinese title, menu, tab bar and status bar,
// and two 117-px labels, each changed by its own 10 ms precise timer, as the
// double-colour page's two machines are. What the program costs beyond
// this is its own.
#include "application.h"
#include "probe.h"
#include "version.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>

#include <cstdlib>

namespace {

QLabel *display(const char *colour)
{
    auto *label = new QLabel(QStringLiteral("ok"));
    label->setStyleSheet(QStringLiteral("color: %1; font: bold 117px \"Arial\";").arg(QLatin1String(colour)));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(140, 134);
    return label;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int runMs = argc > 1 ? std::atoi(argv[1]) : 3000;
    setupApplication(app);
    warnIfNoChineseFont();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("★★★中华人民共和国Quorvela★★★"));
    for (const char *menu : {"文件(&F)", "设置(&S)", "帮助(&H)"})
        window.menuBar()->addMenu(QString::fromUtf8(menu))->addAction(QStringLiteral("关于..."));
    auto *tabs = new QTabWidget;
    auto *page = new QWidget;
    QLabel *red = display("red");
    QLabel *blue = display("blue");
    red->setParent(page);
    blue->setParent(page);
    red->move(28, 43);
    blue->move(400, 43);
    tabs->addTab(page, QStringLiteral("中国福利彩票双色球"));
    tabs->addTab(new QWidget, QStringLiteral("组合类彩票"));
    tabs->addTab(new QWidget, QStringLiteral("排列类彩票"));
    window.setCentralWidget(tabs);
    window.statusBar()->addWidget(
        new QLabel(QStringLiteral("★★★★★ 欢迎使用本软件，祝您时时行好运，天天喜中奖！★★★★★")));
    window.statusBar()->addWidget(
        new QLabel(QStringLiteral("制作：Vostrane   版本：") + QLatin1String(QUORVELA_VERSION)), 1);
    window.setFixedSize(572, 476);

    QTimer redTimer, blueTimer;
    int redBall = 0, blueBall = 8;
    for (auto [timer, label, ball, balls] :
         {std::tuple{&redTimer, red, &redBall, 33}, std::tuple{&blueTimer, blue, &blueBall, 16}}) {
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [label = label, ball = ball, balls = balls] {
            *ball = *ball % balls + 1;
            label->setText(QString::asprintf("%02d", *ball));
        });
    }
    return probe::run(app, window, runMs, [&] {
        redTimer.start();
        blueTimer.start();
    });
}
