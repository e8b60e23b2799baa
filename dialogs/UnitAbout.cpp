#include "UnitAbout.h"
#include "ui_UnitAbout.h"

#include "dialogframe.h"
#include "version.h"

#include <QDesktopServices>
#include <QUrl>

TForm2::TForm2(QWidget *parent)
    : QDialog(parent, DialogFlags)
    , ui(std::make_unique<Ui::TForm2>())
{
    setFont(dialogFont(QStringLiteral("宋体"), 13));
    ui->setupUi(this);
    setupDialogFrame(this, QPoint(364, 147));
    ui->Label7->setText(QStringLiteral("Quorvela  V") + QLatin1String(QUORVELA_VERSION));

    // The link: a hand pointer (FormCreate), hover colours, and a click,
    // Enter or Space to open it.
    ui->Label10->setCursor(Qt::PointingHandCursor);
    connect(ui->Label10, &LinkLabel::entered, this, &TForm2::Label10MouseEnter);
    connect(ui->Label10, &LinkLabel::left, this, &TForm2::Label10MouseLeave);
    connect(ui->Label10, &LinkLabel::activated, this, &TForm2::Label10Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    // "确定" starts with the focus, so Enter closes; Tab goes on to the link.
    ui->Button1->setFocus();
}

TForm2::~TForm2() = default;

void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// The colour goes in the label's own sheet, which outranks the theme's; the
// rule names the link's class, so the tooltip, which takes its style from
// the widget it explains, keeps the tooltip's colours. A new sheet
// re-polishes the label with the application font, so the dialog's font is
// set again after it, underlined.
void TForm2::setLinkColour(const char *colour)
{
    ui->Label10->setStyleSheet(QStringLiteral("LinkLabel { color: %1; }").arg(QLatin1String(colour)));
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
