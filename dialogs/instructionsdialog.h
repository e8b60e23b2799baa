#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class InstructionsDialog;
}

// The instructions dialog: how to use the program, in a few lines.
class InstructionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InstructionsDialog(QWidget *parent = nullptr);
    ~InstructionsDialog() override;

    static QString instructions();

private:
    std::unique_ptr<Ui::InstructionsDialog> ui_;
};
