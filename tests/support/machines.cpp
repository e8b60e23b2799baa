/*
 * Finds machines in the constant table and ticks them through the bindings below the window.
 */
#include "machines.h"

#include "machinebinding.h"
#include "mainwindow.h"

namespace support {

const Machine &machine(engine::MachineId id)
{
    for (const Machine &m : machines) {
        if (m.id == id)
            return m;
    }
    qFatal("no machine %d", int(id));
}

// `m.games` must not be null, as for red and blue: chopped(1) needs a character to drop.
QString gameItem(const Machine &m, int game)
{
    return QLatin1String(m.games).chopped(1) + QString::number(game); // combinationGames: combinationGame2
}

void tick(MainWindow &form, engine::MachineId id)
{
    // Searched afresh each call, so bindings created since are found.
    for (MachineBinding *binding : form.findChildren<MachineBinding *>()) {
        if (binding->id() == id)
            binding->tick();
    }
}

void tickAll(MainWindow &form)
{
    for (const Machine &m : machines)
        tick(form, m.id);
}

} // namespace support
