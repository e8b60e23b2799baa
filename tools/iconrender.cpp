// Renders the program's scalable pictures to the PNGs it carries:
// iconrender SOURCE.svg OUTDIR writes the icon's sizes of the hicolor theme,
// OUTDIR/<N>x<N>/apps/quorvela.png; iconrender SOURCE.svg OUT.png W H writes
// one picture of W x H pixels (the About picture).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

namespace {

bool render(const QString &source, QSize size, const QString &out)
{
    QImageReader reader(source);
    reader.setScaledSize(size);
    QImage image = reader.read();
    // A picture without transparent parts is kept without an alpha channel,
    // a quarter smaller.
    bool opaque = true;
    for (int y = 0; y < image.height() && opaque; ++y) {
        for (int x = 0; x < image.width() && opaque; ++x)
            opaque = qAlpha(image.pixel(x, y)) == 255;
    }
    if (opaque)
        image.convertTo(QImage::Format_RGB888);
    if (image.isNull() || !QDir().mkpath(QFileInfo(out).path()) || !image.save(out)) {
        qWarning("could not render %dx%d: %s", size.width(), size.height(), qPrintable(reader.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() == 5) {
        bool wide = false, high = false;
        const QSize size(args.at(3).toInt(&wide), args.at(4).toInt(&high));
        return wide && high && !size.isEmpty() && render(args.at(1), size, args.at(2)) ? 0 : 1;
    }
    if (args.size() != 3) {
        qWarning("usage: iconrender SOURCE.svg OUTDIR | iconrender SOURCE.svg OUT.png WIDTH HEIGHT");
        return 2;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        if (!render(args.at(1), QSize(size, size),
                    QStringLiteral("%1/%2x%2/apps/quorvela.png").arg(args.at(2)).arg(size)))
            return 1;
    }
    return 0;
}
