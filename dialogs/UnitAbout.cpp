#include "UnitAbout.h"
#include "ui_UnitAbout.h"

#include "dialogframe.h"
#include "version.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

#include <algorithm>

namespace {

// The maker's home page: what the link shows and what it opens.
const QString HomePage = QStringLiteral("http://www.example.com");

} // namespace

TForm2::TForm2(QWidget *parent)
    : QDialog(parent, DialogFlags)
    , ui_(std::make_unique<Ui::TForm2>())
{
    setFont(dialogFont(QStringLiteral("宋体"), 13));
    ui_->setupUi(this);
    setupDialogFrame(this, QPoint(364, 147));
    ui_->Label7->setText(QStringLiteral("Quorvela  V") + QLatin1String(QUORVELA_VERSION));
    ui_->Label10->setText(HomePage);

    // The link: a hand pointer (FormCreate), hover colours, and a click,
    // Enter or Space to open it.
    ui_->Label10->setCursor(Qt::PointingHandCursor);
    connect(ui_->Label10, &LinkLabel::entered, this, &TForm2::Label10MouseEnter);
    connect(ui_->Label10, &LinkLabel::left, this, &TForm2::Label10MouseLeave);
    connect(ui_->Label10, &LinkLabel::activated, this, &TForm2::Label10Click);
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    describeForScreenReaders();
    // "确定" starts with the focus, so Enter closes; Tab goes on to the link.
    ui_->Button1->setFocus();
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
    ui_->Label10->setStyleSheet(QStringLiteral("LinkLabel { color: %1; }").arg(QLatin1String(colour)));
    QFont underlined = font();
    underlined.setUnderline(true);
    ui_->Label10->setFont(underlined);
}

void TForm2::FormShow() { setLinkColour("blue"); }

void TForm2::Label10MouseEnter() { setLinkColour("red"); }

void TForm2::Label10MouseLeave() { setLinkColour("blue"); }

// Hands the home page to the desktop, never to a shell, whatever the label
// has been made to show. The result is ignored.
void TForm2::Label10Click() { QDesktopServices::openUrl(QUrl(HomePage)); }

void TForm2::Button1Click() { close(); }

// A screen reader announces a dialog with its name and the lines of text it
// finds in it that label nothing, but skips every line of fewer than three
// words, which is every Chinese line. So the dialog's description holds its
// whole text, row by row as it reads, and its lines say they are the
// dialog's labels: the screen reader then reads the description instead.
void TForm2::describeForScreenReaders()
{
    QList<QLabel *> lines;
    for (QLabel *label : findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            lines << label;
    }
    std::ranges::sort(lines, [](const QLabel *a, const QLabel *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QString text;
    int row = -1;
    for (QLabel *label : lines) {
        if (!text.isEmpty())
            text += label->y() == row ? QStringLiteral(" ") : QStringLiteral("，");
        text += label->text();
        row = label->y();
        if (label != ui_->Label10)
            label->setBuddy(this); // the link stays a link of its own
    }
    setAccessibleDescription(text);
}
