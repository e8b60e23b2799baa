#include "application.h"

#include "version.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QPalette>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>

void setupApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Quorvela"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVELA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.quorvela.Quorvela"));
    // The window icon from three small PNG sizes: an SVG would load the SVG
    // plugin at start. The desktop draws the installed icons itself.
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);

    // The window was drawn for these Windows fonts; map them to ones a
    // Linux desktop has, with a CJK face behind each for the Chinese text.
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                                QStringLiteral("DejaVu Serif")});

    // One style everywhere, so the fixed layout looks the same on every desktop.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // On Wayland Qt draws the title bars itself, from the application's
    // palette: an inactive caption in the disabled text colour, light grey on
    // grey (1.6:1). A darker grey reads at 5.6:1 and still looks inactive
    // beside the active black. Only disabled push buttons show this colour
    // elsewhere, and the theme's sheet gives them their own.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x5e, 0x5e, 0x5e));
        QApplication::setPalette(palette);
    }

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    QApplication::setFont(font);

    // The whole interface is Chinese, Qt's own texts too (the edit boxes'
    // context menus), whatever the locale.
    auto *qtTexts = new QTranslator(&app);
    if (qtTexts->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);
}

void warnIfNoChineseFont()
{
    if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        return;
    std::fputs("quorvela: 没有能显示中文的字体，界面文字将无法显示。请以 root 身份安装字体："
               "apt-get install fonts-noto-cjk\n",
               stderr);
}
