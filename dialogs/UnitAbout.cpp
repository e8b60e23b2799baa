#include "UnitAbout.h"
#include "ui_UnitAbout.h"

#include "dialogframe.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

TForm2::TForm2(QWidget *parent)
    : QDialog(parent, DialogFlags)
    , ui(std::make_unique<Ui::TForm2>())
{
    setFont(dialogFont(QStringLiteral("宋体"), 13));
    ui->setupUi(this);
    setupDialogFrame(this, QPoint(364, 147));

    // The link label: a hand pointer, and its own mouse events.
    ui->Label10->setCursor(Qt::PointingHandCursor);
    ui->Label10->installEventFilter(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

TForm2::~TForm2() = default;

void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Label10) {
        switch (event->type()) {
        case QEvent::Enter:
            Label10MouseEnter();
            break;
        case QEvent::Leave:
            Label10MouseLeave();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
                && ui->Label10->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                Label10Click();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The colour goes in the label's own sheet, which outranks the theme's. A new
// sheet re-polishes the label with the application font, so the dialog's
// font is set again after it, underlined.
void TForm2::setLinkColour(const char *colour)
{
    ui->Label10->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    QFont underlined = font();
    underlined.setUnderline(true);
    ui->Label10->setFont(underlined);
}

void TForm2::FormShow() { setLinkColour("blue"); }

void TForm2::Label10MouseEnter() { setLinkColour("red"); }

void TForm2::Label10MouseLeave() { setLinkColour("blue"); }

// Hands the address to the desktop, never to a shell, and only a web address:
// whatever the label shows, nothing else is opened. The result is ignored.
void TForm2::Label10Click()
{
    const QUrl url(ui->Label10->text().trimmed(), QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        QDesktopServices::openUrl(url);
}

void TForm2::Button1Click() { close(); }
