#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutDialog;
}

// The About dialog: the program's name and version, its maker, and a link
// to the maker's home page.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openHomePage();
    void setLinkColour(const char *colour);
    void describeForScreenReaders();

    std::unique_ptr<Ui::AboutDialog> ui_;
};
