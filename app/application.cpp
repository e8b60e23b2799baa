#include "application.h"

#include "standardaccessible.h"
#include "version.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>

namespace {

// The application font, held against the desktop's: a platform theme
// (qt6ct, KDE's) sets its own after the program's, at start and whenever the
// user changes it. Every control takes its font from the theme's sheet;
// this is the one Qt draws with beyond them (its own title bars on Wayland).
class FontKeeper : public QObject
{
public:
    FontKeeper(const QFont &font, QApplication &app)
        : QObject(&app)
        , font_(font)
    {
        app.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationFontChange
            && QApplication::font() != font_)
            QApplication::setFont(font_);
        return false;
    }

private:
    QFont font_;
};

} // namespace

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

    // One style everywhere, so the fixed layout looks the same on every
    // desktop. Its colours come with the theme (ThemeStore).
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    new FontKeeper(font, app);

    // The whole interface is Chinese, Qt's own texts too (the edit boxes'
    // context menus), whatever the locale.
    auto *qtTexts = new QTranslator(&app);
    if (qtTexts->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);

    // Before the first widget: assistive technology meets Qt's own controls
    // placed as the program's are.
    presentStandardControls();
}

void warnIfNoChineseFont()
{
    if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        return;
    std::fputs("quorvela: 没有能显示中文的字体，界面文字将无法显示。请以 root 身份安装字体："
               "apt-get install fonts-noto-cjk\n",
               stderr);
}
