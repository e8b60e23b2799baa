#pragma once

#include <QLabel>

// A machine's big display: a label that paints its whole area, background
// included (the theme gives it one), so the many repaints of a running
// machine touch the display alone and nothing beneath it.
class BallDisplay : public QLabel
{
    Q_OBJECT

public:
    explicit BallDisplay(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
