/*
 * A small model of the lottery program that turns user actions into the expected displays,
 * results, messages and log text. Lottery's start functions fill a Machine's pool, ticks put a
 * ball on show, and takes move it into a result text until that has its game's length and the
 * machine stops. Results are kept as text in fixed-width cells, so completeness is worked out from
 * the text itself. Log tracks typed and written text, and its undo and redo check a text handed to
 * them against that history, moving along it when they agree.
 */
#include "lotterymodel.h"

#include <algorithm>

namespace model {

const Game combinationGames[4] = {
    {"福利彩票35选7", 35, 7}, {"体育彩票29选7", 29, 7}, {"体/福彩票22选5", 22, 5}, {"体育彩票36选7", 36, 7}};
const Game permutationGames[4]
    = {{"体育彩票排列3", 9, 3}, {"体育彩票排列5", 9, 5}, {"福利彩票3D", 9, 3}, {"体育彩票七星彩", 9, 7}};

namespace {
const std::string incomplete = "出球结果不完整，请继续出球！";
const std::string noGame = "请选择彩票种类！";
constexpr std::size_t RedPicks = 6;

// The balls of a result text, four characters a cell.
std::vector<int> ballsOf(const std::string &result)
{
    std::vector<int> balls;
    // Reads two digits and passes two spaces, so "07  12  " gives 7 and 12. A cut-off last cell is
    // dropped. Digit results have three-character cells and must not come here.
    for (std::size_t i = 0; i + 4 <= result.size(); i += 4)
        balls.push_back(std::stoi(result.substr(i, 2)));
    return balls;
}

std::string sortedCells(const std::string &result)
{
    std::vector<int> balls = ballsOf(result);
    std::ranges::sort(balls);
    std::string cells;
    for (int b : balls)
        cells += twoDigits(b) + "  ";
    return cells;
}
} // namespace

std::string twoDigits(int n)
{
    std::string text = std::to_string(n);
    return text.size() < 2 ? "0" + text : text;
}

void Machine::start(int highest, int firstCursor)
{
    inside.clear();
    for (int n = 1; n <= highest; ++n)
        inside.insert(n);
    // For balls this is the number before the first one shown, as tick looks above it: 0 brings 01
    // first, and 8 brings 09.
    cursor = firstCursor;
    running = true;
    fresh = false;
    drawEnabled = true;
    display.clear(); // nothing on show before the run's first tick
}

void Machine::tick()
{
    // The digit cursor moves on past the digit shown, while the ball cursor stays on the ball
    // shown; take depends on this difference.
    if (digits) {
        display = std::to_string(cursor);
        cursor = (cursor + 1) % 10;
    } else {
        // Taken balls are no longer in the set, so the search steps over them: from 32, with 33
        // and 01 gone, it wraps to 02. The wrap reads the first element, so the pool must not be
        // empty.
        auto next = inside.upper_bound(cursor);
        cursor = next != inside.end() ? *next : *inside.begin();
        display = twoDigits(cursor);
    }
    fresh = true;
}

std::optional<int> Machine::take()
{
    if (!drawEnabled || !fresh)
        return std::nullopt;
    fresh = false;
    // Steps back over tick's advance: after 9 was shown the cursor is 0, and (0 + 9) % 10 is 9.
    if (digits)
        return (cursor + 9) % 10;
    // The cursor keeps the erased number, which still marks where the next search goes on.
    inside.erase(cursor);
    return cursor;
}

void Machine::stop(const std::string &shown)
{
    running = false;
    fresh = false;
    drawEnabled = false;
    display = shown;
}

Lottery::Lottery()
{
    permutation.machine.digits = true;
    permutation.machine.display.clear(); // the permutation display starts empty, under its cover
}

void Log::type(const std::string &text)
{
    // Typing after an undo drops the undone tail: "abc" with one character shown, then "x",
    // becomes "ax".
    typed_ = typed_.substr(0, shown_) + text;
    shown_ = typed_.size();
}

void Log::save(const std::string &line)
{
    // text() has to be read before the typing fields are reset, so that typed text stays in the
    // log.
    written_ = text().empty() ? line : text() + "\n" + line;
    typed_.clear();
    shown_ = 0;
}

// An empty log stays as it is, its redo too.
void Log::clear()
{
    if (text().empty())
        return;
    cleared_.push_back(text());
    written_.clear();
    typed_.clear();
    shown_ = 0;
}

bool Log::showsTyping(const std::string &now, bool fewer)
{
    // `now` must be written_ followed by the first k characters of typed_, with k below shown_ for
    // an undo and above it for a redo. On a match k becomes the new shown_; otherwise nothing
    // changes.
    if (!now.starts_with(written_))
        return false;
    const std::size_t k = now.size() - written_.size();
    if ((fewer ? k >= shown_ : k <= shown_) || k > typed_.size()
        || typed_.compare(0, k, now, written_.size()) != 0)
        return false;
    shown_ = k;
    return true;
}

// Qt's history of the user's typing can hold a step that changes no text
// (the first line break typed into an empty box makes one): while there is
// typing since the program last wrote, an undo or redo may change nothing.
bool Log::undo(const std::string &now)
{
    if (!typed_.empty() && now == text())
        return true;
    if (shown_ > 0)
        return showsTyping(now, true);
    // A cleared text comes back only when no typing is on show, latest first, and goes above
    // whatever has been written since.
    if (!cleared_.empty()) {
        written_ = written_.empty() ? cleared_.back() : cleared_.back() + "\n" + written_;
        cleared_.pop_back();
        typed_.clear();
        ++restores_;
    }
    return now == text();
}

bool Log::redo(const std::string &now)
{
    return now == text() || (shown_ < typed_.size() && showsTyping(now, false));
}

void Lottery::redStart()
{
    red.start(33, 0);
    redResult.clear();
    blueResult.clear();
    saveEnabled = true;
}

void Lottery::blueStart()
{
    blue.start(16, 8);
    blueResult.clear();
}

void Lottery::redTake()
{
    if (auto taken = red.take()) {
        redResult += twoDigits(*taken) + "  ";
        if (ballsOf(redResult).size() == RedPicks)
            red.stop("");
    }
}

void Lottery::blueTake()
{
    if (auto taken = blue.take()) {
        blueResult = twoDigits(*taken) + "  ";
        blue.stop("");
    }
}

void Lottery::saveDraw()
{
    if (!saveEnabled)
        return;
    if (ballsOf(redResult).size() == RedPicks && ballsOf(blueResult).size() == 1) {
        lastSaved = "福利彩票双色球： " + sortedCells(redResult) + "+" + blueResult;
        doubleColourLog.save(lastSaved);
        ++saves;
    } else {
        messages.push_back(incomplete);
    }
}

void Lottery::startGame(bool permutationPage, int game)
{
    Page &p = permutationPage ? permutation : combination;
    p.machine.start(permutationPage ? 0 : combinationGames[game].highest, 0);
    p.drawGame = game;
    p.result.clear();
}

// A pick waits for the next start; a draw under way goes on for its game.
void Lottery::pick(bool permutationPage, int game)
{
    (permutationPage ? permutation : combination).selected = game;
}

bool Lottery::finished(int page) const
{
    if (page == 0)
        return ballsOf(redResult).size() == RedPicks && ballsOf(blueResult).size() == 1;
    const Page &p = page == 2 ? permutation : combination;
    if (p.drawGame < 0)
        return false;
    const Game &g = (page == 2 ? permutationGames : combinationGames)[p.drawGame];
    // A digit cell has three characters and a ball cell four, so five picks are complete at 15 or
    // 20.
    return p.result.size() == (page == 2 ? 3u : 4u) * std::size_t(g.picks);
}

void Lottery::start(bool permutationPage)
{
    Page &p = permutationPage ? permutation : combination;
    if (p.selected < 0) {
        messages.push_back(noGame);
        return;
    }
    startGame(permutationPage, p.selected);
    if (permutationPage)
        p.placeholderShown = false;
    p.saveEnabled = true;
}

void Lottery::take(bool permutationPage)
{
    Page &p = permutationPage ? permutation : combination;
    auto taken = p.machine.take();
    if (!taken)
        return;
    const Game &g = (permutationPage ? permutationGames : combinationGames)[p.drawGame];
    p.result += (permutationPage ? std::to_string(*taken) : twoDigits(*taken)) + "  ";
    const std::size_t cell = permutationPage ? 3 : 4;
    if (p.result.size() == cell * std::size_t(g.picks))
        p.machine.stop("");
}

void Lottery::save(bool permutationPage)
{
    Page &p = permutationPage ? permutation : combination;
    if (!p.saveEnabled)
        return;
    const Game *g
        = p.drawGame >= 0 ? &(permutationPage ? permutationGames : combinationGames)[p.drawGame] : nullptr;
    const std::size_t cell = permutationPage ? 3 : 4;
    // drawGame is negative until a first start, which leaves `g` null and the save refused.
    if (!g || p.result.size() != cell * std::size_t(g->picks)) {
        messages.push_back(incomplete);
        return;
    }
    lastSaved
        = std::string(g->name) + (permutationPage ? " :   " + p.result : " :  " + sortedCells(p.result));
    p.log.save(lastSaved);
    ++saves;
}

void Lottery::haltAll()
{
    // Only the machines stop. Results and drawGame stay, so a complete draw can still be saved.
    red.stop("ok");
    blue.stop("ok");
    combination.machine.stop("ok");
    // The permutation page's cover comes back; the permutation display keeps its text.
    permutation.machine.stop(permutation.machine.display);
    permutation.placeholderShown = true;
}

void Lottery::changeTab(int to)
{
    // Choosing the tab already in view halts nothing, so a running draw goes on.
    if (to == tab)
        return;
    tab = to;
    haltAll();
}

} // namespace model
