#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm4;
}

// The instructions dialog: how to use the program, in a few lines.
class TForm4 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    void Button1Click();

    static QString instructions();

private:
    std::unique_ptr<Ui::TForm4> ui_;
};
