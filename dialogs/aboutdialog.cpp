#include "aboutdialog.h"
#include "ui_aboutdialog.h"

#include "accessiblefactory.h"
#include "dialogframe.h"
#include "fixedframe.h"
#include "version.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

#include <algorithm>

namespace {

// The maker's home page: what the link shows and what it opens.
const QString HomePage = QStringLiteral("http://www.example.com");

// The dialog as a screen reader meets it: labelled by none of the lines
// that say they label it (describeForScreenReaders()). Qt 6.11 reports
// them, and Orca 51 says a dialog's labels before its name.
class AboutAccessible : public WidgetAccessible
{
public:
    explicit AboutAccessible(AboutDialog *dialog)
        : WidgetAccessible(dialog, QAccessible::Dialog)
    { }

    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = WidgetAccessible::relations(match);
        found.removeIf([](const auto &relation) { return relation.second & QAccessible::Label; });
        return found;
    }
};

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, fixedWindowFlags(Qt::Dialog))
    , ui_(std::make_unique<Ui::AboutDialog>())
{
    useAccessibleInterface<AboutDialog, AboutAccessible>();
    ui_->setupUi(this);
    setupDialogFrame(this, QPoint(364, 147));
    ui_->versionLabel->setText(QStringLiteral("Quorvela  V") + QLatin1String(QUORVELA_VERSION));
    ui_->homePageLink->setText(HomePage);

    // The link: a hand pointer, hover colours, and a click,
    // Enter or Space to open it.
    ui_->homePageLink->setCursor(Qt::PointingHandCursor);
    connect(ui_->homePageLink, &LinkLabel::entered, this, [this] { setLinkColour("red"); });
    connect(ui_->homePageLink, &LinkLabel::left, this, [this] { setLinkColour("blue"); });
    connect(ui_->homePageLink, &LinkLabel::activated, this, &AboutDialog::openHomePage);
    connect(ui_->closeButton, &QPushButton::clicked, this, &QWidget::close);
    describeForScreenReaders();
}

AboutDialog::~AboutDialog() = default;

// Each time it opens: "确定" has the focus, so Enter closes; Tab goes on to
// the link.
void AboutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setLinkColour("blue");
    ui_->closeButton->setFocus();
}

// The colour goes in the label's own sheet, which outranks the theme's; the
// rule names the link's class, so the tooltip, which takes its style from
// the widget it explains, keeps the tooltip's colours. The dialog's sheet
// gives the link its font, as it gives every control of the dialog (and not
// the tooltip) its own.
void AboutDialog::setLinkColour(const char *colour)
{
    ui_->homePageLink->setStyleSheet(
        QStringLiteral("LinkLabel { color: %1; text-decoration: underline; }").arg(QLatin1String(colour)));
}

// Hands the home page to the desktop, never to a shell, whatever the label
// has been made to show. The result is ignored.
void AboutDialog::openHomePage() { QDesktopServices::openUrl(QUrl(HomePage)); }

// A screen reader announces a dialog with its name and the lines of text it
// finds in it that label nothing, but skips every line of fewer than three
// words, which is every Chinese line; and a dialog's description, the
// other place it looks, Orca 48 says twice. So the first line's name holds
// the dialog's whole text, row by row as it reads, and every other line
// says it is the dialog's label: the screen reader reads that one line,
// whole, once.
void AboutDialog::describeForScreenReaders()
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
        if (label != lines.front() && label != ui_->homePageLink)
            label->setBuddy(this); // the link stays a link of its own
    }
    lines.front()->setAccessibleName(text);
}
