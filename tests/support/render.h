#pragma once

// Looking at what is drawn: grabbing areas of the window, painting what they
// should show, comparing the two, and finding text that its control cuts off.
// Both sides of a comparison are made in the same run with the same fonts,
// so nothing depends on a font package's exact glyphs.

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>

namespace render {

inline QImage grab(QWidget *widget, const QRect &area)
{
    return widget->grab(area).toImage().convertToFormat(QImage::Format_ARGB32);
}

// How many pixels of two same-sized images differ by more than `tolerance`
// in any channel (anti-aliasing may differ by a little).
inline int differingPixels(const QImage &a, const QImage &b, int tolerance = 48)
{
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance || std::abs(qAlpha(p) - qAlpha(q)) > tolerance)
                ++differing;
        }
    }
    return differing;
}

// `area` of `parent` as it looks with `hidden` out of the way: the
// background the controls are drawn on.
inline QImage background(QWidget *parent, const QRect &area, const QList<QWidget *> &hidden)
{
    QList<QWidget *> wereShown;
    for (QWidget *w : hidden) {
        if (!w->isHidden()) {
            wereShown << w;
            w->hide();
        }
    }
    const QImage image = grab(parent, area);
    for (QWidget *w : wereShown)
        w->show();
    return image;
}

// `image` (a grab of `area` of the label's parent) with `text` painted as
// `label` paints its text: its font, colour, alignment and rectangle.
inline QImage withText(QImage image, const QRect &area, const QLabel *label, const QString &text)
{
    QPainter painter(&image);
    const QRect box = label->geometry().translated(-area.topLeft());
    painter.setClipRect(box);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(QPalette::Active, label->foregroundRole()));
    painter.drawText(label->contentsRect().translated(box.topLeft()), int(label->alignment()), text);
    return image;
}

// Whether `text`, laid out with `font` and `flags` in `box` by a control
// whose painting is clipped to `clip`, shows whole. QPainter also cuts text
// at its box once the text's line outgrows the box. Drawn unclipped on a
// larger canvas, no ink may fall where it would be cut.
inline bool inkFits(const QFont &font, const QRect &box, QRect clip, int flags, const QString &text)
{
    if (!box.contains(QFontMetrics(font).boundingRect(box, flags, text)))
        clip &= box;
    const int pad = std::max(64, QFontMetrics(font).height() * 2);
    const QPoint origin = clip.topLeft() - QPoint(pad, pad);
    QImage canvas(clip.width() + 2 * pad, clip.height() + 2 * pad, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(box.translated(-origin), flags | Qt::TextDontClip, text);
    }
    const QRect inside = clip.translated(-origin);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(canvas.pixel(x, y)) > 24 && !inside.contains(x, y))
                return false;
        }
    }
    return true;
}

// Every control below `root` whose text its own rectangle cuts off, as
// "class name: text". Labels, buttons, game items, group titles and tabs are
// measured in the rectangle their style gives their text.
inline QStringList clippedTexts(QWidget *root)
{
    QStringList clipped;
    auto check = [&](QWidget *w, const QFont &font, const QRect &box, int flags, const QString &text,
                     const QRect &clip) {
        if (!text.isEmpty() && !inkFits(font, box, clip, flags, text))
            clipped << QStringLiteral("%1 %2: %3")
                           .arg(QLatin1String(w->metaObject()->className()), w->objectName(), text);
    };
    QList<QWidget *> all = root->findChildren<QWidget *>();
    all.prepend(root);
    for (QWidget *w : all) {
        w->ensurePolished();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) {
                QTextDocument doc;
                doc.setDefaultFont(label->font());
                doc.setDocumentMargin(0);
                doc.setHtml(label->text());
                const QSizeF size(doc.idealWidth(), doc.size().height());
                if (size.width() > label->contentsRect().width()
                    || size.height() > label->contentsRect().height())
                    clipped << QStringLiteral("QLabel %1: rich text %2x%3 in %4x%5")
                                   .arg(label->objectName())
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(label->contentsRect().width())
                                   .arg(label->contentsRect().height());
                continue;
            }
            const int margin = label->margin();
            QRect box = label->contentsRect().adjusted(margin, margin, -margin, -margin);
            if (const int indent = label->indent(); indent > 0) {
                if (label->alignment() & Qt::AlignLeft)
                    box.setLeft(box.left() + indent);
                if (label->alignment() & Qt::AlignRight)
                    box.setRight(box.right() - indent);
            }
            int flags = int(label->alignment());
            if (label->wordWrap())
                flags |= Qt::TextWordWrap;
            check(w, label->font(), box, flags, label->text(), label->rect());
        } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            const QRect box = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            check(w, radio->font(), box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                  radio->text(), radio->rect());
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect box = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            check(w, button->font(), box, Qt::AlignCenter | Qt::TextShowMnemonic, button->text(),
                  button->rect());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.textAlignment = group->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            check(w, group->font(), title, Qt::AlignCenter | Qt::TextShowMnemonic, group->title(),
                  group->rect());
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                QStyleOptionTab option;
                option.initFrom(tabs);
                option.rect = tabs->tabRect(i);
                option.text = tabs->tabText(i);
                option.shape = tabs->shape();
                const QRect box = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs);
                check(w, tabs->font(), box, Qt::AlignCenter | Qt::TextShowMnemonic, tabs->tabText(i),
                      option.rect.intersected(tabs->rect()));
            }
        }
    }
    return clipped;
}

} // namespace render
