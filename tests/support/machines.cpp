#include "machines.h"

#include "combinationpage.h"
#include "doublecolourpage.h"
#include "permutationpage.h"
#include "UnitMain.h"

namespace support {

const Machine &machine(engine::MachineId id)
{
    for (const Machine &m : machines) {
        if (m.id == id)
            return m;
    }
    qFatal("no machine %d", int(id));
}

QString gameItem(const Machine &m, int game)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(m.games)).arg(game);
}

void tick(TForm1 &form, engine::MachineId id)
{
    switch (id) {
    case engine::MachineId::Red:
        if (auto *page = form.findChild<DoubleColourPage *>())
            page->TimerRedTimer();
        break;
    case engine::MachineId::Blue:
        if (auto *page = form.findChild<DoubleColourPage *>())
            page->TimerBlueTimer();
        break;
    case engine::MachineId::Ball:
        if (auto *page = form.findChild<CombinationPage *>())
            page->TimerBallTimer();
        break;
    case engine::MachineId::Array:
        if (auto *page = form.findChild<PermutationPage *>())
            page->TimerArrayTimer();
        break;
    }
}

void tickAll(TForm1 &form)
{
    for (const Machine &m : machines)
        tick(form, m.id);
}

} // namespace support
