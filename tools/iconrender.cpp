// Renders the scalable icon to the PNG sizes of the hicolor theme:
// iconrender SOURCE.svg OUTDIR writes OUTDIR/<N>x<N>/apps/quorvela.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        qWarning("usage: iconrender SOURCE.svg OUTDIR");
        return 2;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImageReader reader(QString::fromLocal8Bit(argv[1]));
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        const QDir dir(QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size));
        if (image.isNull() || !dir.mkpath(QStringLiteral("."))
            || !image.save(dir.filePath(QStringLiteral("quorvela.png")))) {
            qWarning("could not render %dx%d: %s", size, size, qPrintable(reader.errorString()));
            return 1;
        }
    }
    return 0;
}
