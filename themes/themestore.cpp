#include "themestore.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace {

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("missing resource %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString composeSheet(const QString &sheet, const QString &variables)
{
    QHash<QString, QString> values;
    for (const QString &line : variables.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || colon < 1)
            continue;
        values.insert(trimmed.left(colon).trimmed(), trimmed.mid(colon + 1).trimmed());
    }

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

const QString &ThemeStore::sheet(int index)
{
    QString &composed = sheets_.at(std::size_t(index));
    if (composed.isEmpty()) {
        composed = composeSheet(
            readResource(QStringLiteral(":/themes/theme.qss")),
            readResource(
                QStringLiteral(":/themes/%1.theme").arg(QLatin1String(themes.at(std::size_t(index)).file))));
    }
    return composed;
}

bool ThemeStore::loadFromStore(int index)
{
    if (index < 0 || index >= count())
        return false;
    qApp->setStyleSheet(sheet(index));
    return true;
}
