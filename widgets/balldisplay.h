#pragma once

#include <QLabel>

// A machine's big display: a label that paints its whole area, background
// included (the theme gives it one), so the many repaints of a running
// machine touch the display alone and nothing beneath it.
//
// Assistive technology reads it by its name, and as its text what it
// settled on (the placeholder, or the ball taken last), never the balls
// flying past while the machine runs.
class BallDisplay : public QLabel
{
    Q_OBJECT

public:
    explicit BallDisplay(QWidget *parent = nullptr);

    QString settledText() const { return settledText_; }
    void setSettledText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString settledText_;
};
