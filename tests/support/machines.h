#pragma once

// The four machines as tests and tools drive them: each one's page and
// controls by name, and its tick, run as its timer runs it.

#include "games.h"

#include <QString>

class TForm1;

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
    const char *timer;
    const char *games; // the page's game list, or null
};

inline constexpr Machine machines[] = {
    {engine::MachineId::Red, "red", 0, "BtnRedStart", "BtnSelectRed", "LabRed", nullptr, "EdtRed", "BtnAdd",
     "Memo", "TimerRed", nullptr},
    {engine::MachineId::Blue, "blue", 0, "BtnBlueStart", "BtnSelectBlue", "LabBlue", nullptr, "EdtBlue",
     "BtnAdd", "Memo", "TimerBlue", nullptr},
    {engine::MachineId::Ball, "combination", 1, "Button1", "BtnSelectBall", "LabBall", nullptr, "EdtBall",
     "Button2", "Memo1", "TimerBall", "RadioGroup1"},
    {engine::MachineId::Array, "digit", 2, "Button4", "BtnSelectArray", "LabArray", "Label4", "EdtArray",
     "Button5", "Memo2", "TimerArray", "RadioGroup2"},
};

const Machine &machine(engine::MachineId id);

// The object name of item `game` of `m`'s game list ("RadioGroup1_2").
QString gameItem(const Machine &m, int game);

// One tick of the machine, run by its page's tick handler as its timer
// would run it; nothing while its page is not yet built.
void tick(TForm1 &form, engine::MachineId id);
void tickAll(TForm1 &form);

} // namespace support
