#pragma once

// The four machines as tests and tools drive them: each one's page and
// controls by name, and its tick, run as its timer runs it.

#include "games.h"

#include <QString>

class MainWindow;

namespace support {

struct Machine {
    engine::MachineId id;
    const char *name; // in test rows and file names
    int tab;          // its page's place in the tab control
    const char *start;
    const char *draw;
    const char *display;
    const char *cover; // over the display while idle, or null
    const char *result;
    const char *save;
    const char *log;
    const char *clear; // 清空, which empties the log
    const char *timer;
    const char *games; // the page's game list, or null
};

inline constexpr Machine machines[] = {
    {engine::MachineId::Red, "red", 0, "redStartButton", "redTakeButton", "redDisplay", nullptr, "redResult",
     "doubleColourSaveButton", "doubleColourLog", "doubleColourClearButton", "redTimer", nullptr},
    {engine::MachineId::Blue, "blue", 0, "blueStartButton", "blueTakeButton", "blueDisplay", nullptr,
     "blueResult", "doubleColourSaveButton", "doubleColourLog", "doubleColourClearButton", "blueTimer",
     nullptr},
    {engine::MachineId::Combination, "combination", 1, "combinationStartButton", "combinationTakeButton",
     "combinationDisplay", nullptr, "combinationResult", "combinationSaveButton", "combinationLog",
     "combinationClearButton", "combinationTimer", "combinationGames"},
    {engine::MachineId::Permutation, "permutation", 2, "permutationStartButton", "permutationTakeButton",
     "permutationDisplay", "permutationCover", "permutationResult", "permutationSaveButton", "permutationLog",
     "permutationClearButton", "permutationTimer", "permutationGames"},
};

const Machine &machine(engine::MachineId id);

// The object name of item `game` of `m`'s game list ("combinationGame2").
QString gameItem(const Machine &m, int game);

// One tick of the machine, run by its page's tick handler as its timer
// would run it; nothing while its page is not yet built.
void tick(MainWindow &form, engine::MachineId id);
void tickAll(MainWindow &form);

} // namespace support
