#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm2;
}

// The About dialog: the program's name and version, its maker, and a link
// to the maker's home page.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    void FormShow();
    void Label10MouseEnter();
    void Label10MouseLeave();
    void Label10Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setLinkColour(const char *colour);
    void describeForScreenReaders();

    std::unique_ptr<Ui::TForm2> ui_;
};
