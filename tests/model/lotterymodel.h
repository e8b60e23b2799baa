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
    bool digits = false; // the digit machine: never empties, shows 0..9 in turn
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

struct Page {
    Machine machine;
    int selected = -1; // game chosen in the list
    int drawGame = -1; // game the current draw was started for
    std::string result;
    std::string log;
    bool saveEnabled = false;
    bool placeholderShown = true; // the digit page's "ok" cover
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
    std::string redResult, blueResult, doubleColourLog;
    bool saveEnabled = false;
    Page combination, digits;
    std::vector<std::string> messages;
    std::string lastSaved; // the last line a save appended
    int saves = 0;

    // page 1
    void redStart();
    void blueStart();
    void redTake();
    void blueTake();
    void saveDraw();
    // pages 2 and 3: the page is `digitsPage` false or true
    void pick(bool digitsPage, int game);
    void start(bool digitsPage);
    void take(bool digitsPage);
    void save(bool digitsPage);

    void changeTab(int to);
    // Page `page` holds a whole draw, ready to save.
    bool finished(int page) const;
    static void appendLine(std::string &log, const std::string &line);

private:
    void haltAll();
    void startGame(bool digitsPage, int game);
};

// "07" for 7.
std::string twoDigits(int n);

} // namespace model
