#pragma once

#include <QString>

class QWidget;

namespace messages {
inline const QString Incomplete = QStringLiteral("出球结果不完整，请继续出球！");
inline const QString NoGame = QStringLiteral("请选择彩票种类！");
} // namespace messages

// The program's one kind of message: modal, captioned "重要提示...", with the
// information icon and a single "确定" button, over the window of `parent`.
// It returns at once; the window keeps the box, closed, for its next
// message.
void showInformation(QWidget *parent, const QString &text);
