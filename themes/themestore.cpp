#include "themestore.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSet>
#include <QToolTip>
#include <QWidget>

namespace {

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("missing resource %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

QHash<QString, QString> parseVariables(const QString &variables)
{
    QHash<QString, QString> values;
    for (const QString &line : variables.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || colon < 1)
            continue;
        values.insert(trimmed.left(colon).trimmed(), trimmed.mid(colon + 1).trimmed());
    }
    return values;
}

// The palette of the look in use, held against the desktop's. A platform
// theme (GTK's or the portal's, qt6ct, KDE's) sets the application palette
// at start and whenever the user changes the desktop's colours, and gives
// single widget classes palettes of their own, which Qt asks it for (radio
// buttons', menus', labels'...). Each time, the look's palette goes back.
class PaletteKeeper : public QObject
{
public:
    static PaletteKeeper &instance()
    {
        static auto *keeper = new PaletteKeeper(qApp);
        return *keeper;
    }

    void keep(const QPalette &palette)
    {
        palette_ = palette;
        restore();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            restore();
        return false;
    }

private:
    explicit PaletteKeeper(QObject *parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
    }

    void restore()
    {
        if (restoring_)
            return;
        const QScopedValueRollback guard(restoring_, true);
        const QPalette now = QApplication::palette();
        if (now != palette_ || now.resolveMask() != palette_.resolveMask())
            QApplication::setPalette(palette_);
        // A class palette outlives an application palette equal to the one
        // in force. Those Qt takes from a platform theme, and those of the
        // classes of every widget there is.
        QSet<QByteArray> classes{"QToolButton",      "QAbstractButton", "QCheckBox",
                                 "QRadioButton",     "QHeaderView",     "QAbstractItemView",
                                 "QMessageBoxLabel", "QTabBar",         "QLabel",
                                 "QGroupBox",        "QMenu",           "QMenuBar",
                                 "QTextEdit",        "QTextControl",    "QLineEdit"};
        for (const QWidget *w : QApplication::allWidgets()) {
            for (const QMetaObject *m = w->metaObject(); m; m = m->superClass())
                classes.insert(m->className());
        }
        for (const QByteArray &name : std::as_const(classes)) {
            if (QApplication::palette(name.constData()) != palette_)
                QApplication::setPalette(palette_, name.constData());
        }
        QToolTip::setPalette(palette_);
    }

    QPalette palette_;
    bool restoring_ = false;
};

} // namespace

QString composeSheet(const QString &sheet, const QString &variables)
{
    const QHash<QString, QString> values = parseVariables(variables);
    static const QRegularExpression variable(QStringLiteral("@([A-Za-z]+)"));
    QString out;
    qsizetype last = 0;
    for (auto it = variable.globalMatch(sheet); it.hasNext();) {
        const auto match = it.next();
        out += QStringView(sheet).mid(last, match.capturedStart() - last);
        out += values.value(match.captured(1), match.captured(0));
        last = match.capturedEnd();
    }
    out += QStringView(sheet).mid(last);
    return out;
}

QPalette composePalette(const QString &variables)
{
    const QHash<QString, QString> values = parseVariables(variables);
    auto colour = [&](const char *name) { return QColor(values.value(QLatin1String(name))); };
    // The frames' and bevels' shades from the window's colour, as Qt makes
    // its own plain palette from its grey.
    const QColor window = colour("window");
    const QColor mid = window.darker(130);
    const QColor dark = window.darker(150);
    const QColor shadow = dark.darker(135);
    QPalette palette(colour("text"), window, window.lighter(150), dark, mid, colour("baseText"), Qt::white,
                     colour("base"), window);
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Shadow, shadow);
    palette.setColor(QPalette::AlternateBase, colour("panel"));
    palette.setColor(QPalette::Highlight, colour("selection"));
    palette.setColor(QPalette::HighlightedText, colour("selectionText"));
    palette.setColor(QPalette::ToolTipBase, colour("base"));
    palette.setColor(QPalette::ToolTipText, colour("baseText"));
    palette.setColor(QPalette::PlaceholderText, colour("disabledText"));
    palette.setColor(QPalette::Link, Qt::blue);
    palette.setColor(QPalette::LinkVisited, Qt::magenta);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, colour("disabledText"));
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Dark, window.darker(125));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
    // The widgets take their disabled text from the sheet. Qt's own title
    // bars (on Wayland) write an inactive caption in this colour: a light
    // grey would read at 1.6:1, this darker one reads at 5.6:1 and still
    // looks inactive beside the active caption.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x5e, 0x5e, 0x5e));
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            if (r != QPalette::NoRole)
                palette.setBrush(g, r, palette.brush(g, r));
        }
    }
    return palette;
}

QString ThemeStore::variables(int index) const
{
    return readResource(
        QStringLiteral(":/themes/%1.theme").arg(QLatin1String(themes.at(std::size_t(index)).file)));
}

const QString &ThemeStore::sheet(int index)
{
    QString &composed = sheets_.at(std::size_t(index));
    if (composed.isEmpty())
        composed = composeSheet(readResource(QStringLiteral(":/themes/theme.qss")), variables(index));
    return composed;
}

const QPalette &ThemeStore::palette(int index)
{
    QPalette &composed = palettes_.at(std::size_t(index));
    if (!paletteComposed_.at(std::size_t(index))) {
        composed = composePalette(variables(index));
        paletteComposed_.at(std::size_t(index)) = true;
    }
    return composed;
}

// The palette first: the sheet polishes every control on the palette in
// force.
bool ThemeStore::loadFromStore(int index)
{
    if (index < 0 || index >= count())
        return false;
    PaletteKeeper::instance().keep(palette(index));
    qApp->setStyleSheet(sheet(index));
    return true;
}
