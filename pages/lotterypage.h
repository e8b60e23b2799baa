#pragma once

#include "drawengine.h"

#include <QWidget>

class QPlainTextEdit;
class MachineBinding;

// What every lottery page shares: the engine, the page it is, and its log of
// saved draws. A page that is not in view does nothing, whatever triggers its
// controls (an accessibility client can press a button on a hidden page).
class LotteryPage : public QWidget
{
    Q_OBJECT

public:
    // Stops the page's machines and shows their placeholders; keeps every
    // draw. Run by the change of page.
    virtual void halt() = 0;

protected:
    LotteryPage(engine::DrawEngine &drawEngine, engine::Page shownOn, QWidget *parent);

    bool inView() const { return engine.inView(page); }
    // Appends the page's finished draw to `log`. An unfinished draw is
    // refused with the incomplete message; then `draw`'s button gets the
    // focus if it can still take.
    void save(QPlainTextEdit *log, MachineBinding &draw);
    void clear(QPlainTextEdit *log);

    engine::DrawEngine &engine;
    const engine::Page page;
};
