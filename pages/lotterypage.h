#pragma once

#include "drawengine.h"

#include <QString>
#include <QWidget>

class Announcer;
class LogBox;
class MachineBinding;
class QPushButton;

// What every lottery page shares: the engine, the page it is, its log of
// saved draws, and the voice it speaks to a screen reader with. Its controls
// act only when the engine has the page in view and no message or dialog
// holds the window, whatever triggers them (an accessibility client can
// press a button on a hidden page, or behind a modal box).
class LotteryPage : public QWidget
{
    Q_OBJECT

public:
    // Makes every control of the page show the engine's state: its machines,
    // and its save button, which works once a draw has begun. Run after
    // every handler.
    void showState();
    // The window shows the page after `left`: besides its state, a screen
    // reader hears, once, of a draw that a change of page left unfinished.
    // Where the focus went away with the page left, it comes to a control
    // of this one (the one it had last, if that can take it), never to the
    // tab bar or the bare sheet.
    void shownAfter(const LotteryPage *left);

protected:
    LotteryPage(engine::DrawEngine &drawEngine, engine::Page page, QWidget *parent);

    engine::DrawEngine &engine() const { return engine_; }
    Announcer *announcer() const { return announcer_; }
    // The log of saved draws, and the buttons that save to it and empty it.
    void bindLog(LogBox *log, QPushButton *save, QPushButton *clear);
    bool mayAct() const;
    void hideEvent(QHideEvent *event) override;
    // A press of one of the page's controls: `action` runs only if the page
    // may act, and the page then shows its state, once.
    template <typename Action>
    void act(Action action)
    {
        if (mayAct())
            action();
        showState();
    }

    // What a start that empties the draws of `emptied` throws away, to be
    // said before the start's own words: "已放弃未保存的出球 12；", each
    // machine's balls after its label where it has one; empty when every
    // such draw is empty or saved as it stands.
    QString discardNotice(const QList<const MachineBinding *> &emptied) const;

private:
    // Appends the page's finished draw to the log and says what was saved.
    // An unfinished draw is refused with the incomplete message; then the
    // draw button of the first of the page's machines that runs gets the
    // focus, so that the next Space goes on with the draw.
    void save();
    // The focus to the page, where Qt left it elsewhere: the control it had
    // last was disabled while the page was hidden (a draw button, by the
    // halt), or there was none.
    void takeFocus();
    // Empties the log, so that an undo in the log brings its lines back,
    // and says so.
    void clearLog();
    // The page's machines, in the order a draw uses them: red before blue.
    virtual QList<MachineBinding *> machines() const = 0;
    // What else the page shows of the engine's state.
    virtual void showPageControls() { }

    engine::DrawEngine &engine_;
    const engine::Page page_;
    Announcer *const announcer_;
    LogBox *log_ = nullptr;
    QPushButton *save_ = nullptr;
    bool focusLeftWithPage_ = false; // as the page was last hidden
};
