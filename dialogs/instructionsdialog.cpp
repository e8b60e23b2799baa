#include "instructionsdialog.h"
#include "ui_instructionsdialog.h"

#include "accessiblefactory.h"
#include "dialogframe.h"
#include "fixedframe.h"

#include <QLabel>

namespace {

// The instructions as a screen reader meets them: a static text whose name
// and text are the sentences whole. A rich-text label lays its text out
// through a text control of Qt's, which reports each layout as text
// events; a label with no text to read leaves them undeliverable.
class InstructionsTextAccessible : public ReadableWidgetAccessible
{
public:
    explicit InstructionsTextAccessible(QLabel *label)
        : ReadableWidgetAccessible(label, QAccessible::StaticText)
    { }

protected:
    QString content() const override { return widget()->accessibleName(); }
};

} // namespace

InstructionsDialog::InstructionsDialog(QWidget *parent)
    : QDialog(parent, fixedWindowFlags(Qt::Dialog))
    , ui_(std::make_unique<Ui::InstructionsDialog>())
{
    ui_->setupUi(this);
    // Before the label's first change of text tells a screen reader of it.
    useAccessibleInterfaceOn<InstructionsTextAccessible>(ui_->textLabel);
    setupDialogFrame(this, QPoint(383, 251));
    // The caption is the layout tool's default name; a screen reader says
    // what the dialog is.
    setAccessibleName(QStringLiteral("说明"));
    // Eleven lines of exactly 13 pixels, as the layout was drawn: the CJK
    // face's own, taller spacing would push the last line into the frame's
    // rounded corner.
    ui_->textLabel->setTextFormat(Qt::RichText);
    ui_->textLabel->setText(
        QStringLiteral(
            "<p style=\"white-space: pre; line-height: 13px; -qt-line-height-type: fixed;\">%1</p>")
            .arg(instructions().toHtmlEscaped()));
    // A screen reader gets the sentences whole: a line broken inside a word
    // would be read as two.
    ui_->textLabel->setAccessibleName(instructions().remove(QLatin1Char('\n')).simplified());
    connect(ui_->closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Its one control: Enter or Space closes.
    ui_->closeButton->setFocus();
}

InstructionsDialog::~InstructionsDialog() = default;

// Eleven lines, broken by hand to fit the label's width.
QString InstructionsDialog::instructions()
{
    return QStringLiteral("    本软件是对彩票摇奖机摇奖出球\n"
                          "的一种模拟过程，基本上达到一种\n"
                          "随机的效果，在选择出球的时候间\n"
                          "隔最好不要过快。\n"
                          "    所摇出来的号码仅供您参考，若\n"
                          "您有什么建议、意见或需增加彩票\n"
                          "种类，请联系作者，作者欢迎交流\n"
                          "，请发邮件到：\n"
                          "       vostrane@example.com。    \n"
                          "  祝您财源广进，喜中大奖，天天好\n"
                          "运！");
}
