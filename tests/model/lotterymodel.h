#pragma once

// A reference model of what the user sees, written from the rules and not
// from the engine: each machine is the set of balls still inside it and the
// last ball shown; the next ball shown is the next one still inside, going
// round. Pages, buttons, boxes and logs are plain values.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace model {

struct Machine {
    std::set<int> inside;
    int cursor = 0;      // last ball shown; the next shown is the next one inside
    bool digits = false; // the permutation machine: never empties, shows 0..9 in turn
    bool running = false;
    bool fresh = false; // a ball is on show that has not been taken
    std::string display = "ok";
    bool drawEnabled = false;

    void start(int highest, int firstCursor);
    void tick();
    // The ball taken, if a fresh one was on show.
    std::optional<int> take();
    void stop(const std::string &shown);
};

// A log box: what the program last wrote there (a saved line, 清空, or the
// return of what a 清空 took), the user's typing since at its end, of which
// the box's undo may have taken back a part that its redo can bring again,
// and what each 清空 took, until an undo brings it back. An undo takes back
// typing first; with none left, it brings back what the latest 清空 took,
// above everything in the log. No redo undoes that, and no undo or redo
// touches what the program wrote.
class Log
{
public:
    std::string text() const { return written_ + typed_.substr(0, shown_); }
    void type(const std::string &text);
    void save(const std::string &line);
    void clear();
    // An undo, and a redo, that left the box showing `now`: true if it
    // keeps to the rules above. How much of the typing one undo or redo
    // takes back or brings again is the box's own choice, which `now` says.
    bool undo(const std::string &now);
    bool redo(const std::string &now);
    // How many times an undo brought back what a 清空 took.
    int restores() const { return restores_; }

private:
    // The box shows the program's text and `shown` characters of the
    // typing, when `now` is that with fewer (`fewer`) or more characters.
    bool showsTyping(const std::string &now, bool fewer);

    std::string written_;
    std::string typed_;
    std::size_t shown_ = 0;
    std::vector<std::string> cleared_;
    int restores_ = 0;
};

struct Page {
    Machine machine;
    int selected = -1; // game chosen in the list
    int drawGame = -1; // game the current draw was started for
    std::string result;
    Log log;
    bool saveEnabled = false;
    bool placeholderShown = true; // the permutation page's "ok" cover
};

struct Game {
    const char *name;
    int highest; // balls 1..highest; digits: 9
    int picks;
};

extern const Game combinationGames[4];
extern const Game permutationGames[4];

class Lottery
{
public:
    Lottery();

    int tab = 0;
    int theme = 6; // 默认
    Machine red, blue;
    std::string redResult, blueResult;
    Log doubleColourLog;
    bool saveEnabled = false;
    Page combination, permutation;
    std::vector<std::string> messages;
    std::string lastSaved; // the last line a save appended
    int saves = 0;

    // page 1
    void redStart();
    void blueStart();
    void redTake();
    void blueTake();
    void saveDraw();
    // pages 2 and 3: the page is `permutationPage` false or true
    void pick(bool permutationPage, int game);
    void start(bool permutationPage);
    void take(bool permutationPage);
    void save(bool permutationPage);

    void changeTab(int to);
    // Page `page` holds a whole draw, ready to save.
    bool finished(int page) const;
    Log &log(int page) { return page == 0 ? doubleColourLog : page == 2 ? permutation.log : combination.log; }

private:
    void haltAll();
    void startGame(bool permutationPage, int game);
};

// "07" for 7.
std::string twoDigits(int n);

} // namespace model
