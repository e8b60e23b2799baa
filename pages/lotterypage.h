#pragma once

#include "drawengine.h"

#include <QWidget>

class QPlainTextEdit;
class MachineBinding;

// What every lottery page shares: the engine, the page it is, and its log of
// saved draws. Its controls act only when the engine has the page in view
// and no message or dialog holds the window, whatever triggers them (an
// accessibility client can press a button on a hidden page, or behind a
// modal box).
class LotteryPage : public QWidget
{
    Q_OBJECT

public:
    // Makes the page's machines show their state in the engine; run after
    // the engine halted them for a change of page.
    virtual void showMachines() = 0;

protected:
    LotteryPage(engine::DrawEngine &drawEngine, engine::Page page, QWidget *parent);

    bool mayAct() const;
    // Appends the page's finished draw to `log`. An unfinished draw is
    // refused with the incomplete message; then the draw button of
    // `goesOn` gets the focus if that machine runs.
    void save(QPlainTextEdit *log, MachineBinding &goesOn);
    void clear(QPlainTextEdit *log);

    engine::DrawEngine &engine_;
    const engine::Page page_;
};
