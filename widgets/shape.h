#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

// A rounded rectangle drawn as a frame around a group of controls. It never
// takes the pointer or the focus, so the controls it frames stay usable.
class Shape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)
    Q_PROPERTY(bool dotted READ dotted WRITE setDotted)

public:
    explicit Shape(QWidget *parent = nullptr);

    QColor penColor() const { return penColor_; }
    void setPenColor(const QColor &color);
    bool dotted() const { return dotted_; }
    void setDotted(bool dotted);

    // The rounded rectangle the frame draws, in its own coordinates.
    QPainterPath outline() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor penColor_ = Qt::black;
    bool dotted_ = false;
};
