// Physical key event -> character typed on the Swiss layout -> its key-table entry.
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "lessons/keytable.h"
#include "platform/gui/swisskeyinput.h"

namespace {

using Events = std::vector<std::unique_ptr<QKeyEvent>>;

void addKey(Events& ev, int key, bool down)
{
    ev.push_back(std::make_unique<QKeyEvent>(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_unknown,
                                             Qt::NoModifier, swisskbd::nativeCodeOfKey(key), 0, 0));
}
void tapKey(Events& ev, int key)
{
    addKey(ev, key, true);
    addKey(ev, key, false);
}

// The events that type one entry of the table.
Events eventsOf(const keytable::KeyEntry& e)
{
    Events ev;
    switch (e.Modifier) {
    case 1:
    case 2:
    case 3: {
        const int mod = e.Modifier == 1 ? 30 : e.Modifier == 2 ? 36 : 38;
        addKey(ev, mod, true);
        tapKey(ev, e.KeyIndex);
        addKey(ev, mod, false);
        return ev;
    }
    case 4:
        tapKey(ev, 51);
        break;
    case 5:
        tapKey(ev, 43);
        break;
    case 6:
        addKey(ev, 30, true);
        tapKey(ev, 51);
        addKey(ev, 30, false);
        break;
    default:
        break;
    }
    tapKey(ev, e.KeyIndex);
    return ev;
}

int judge(SwissKeyInput& input, const Events& ev)
{
    int found = -1;
    for (const auto& e : ev) {
        const QString typed = input.keyEvent(e.get());
        if (!typed.isEmpty())
            found = FindKeyEntry(typed.at(0));
    }
    return found;
}

// Every entry of the Swiss German table in turn; time per typed character.
void BM_KeyEventToJudgedChar_AllEntries(benchmark::State& state)
{
    BuildKeyTable(SwissGerman);
    std::vector<Events> all;
    for (int i = 0; i < keytable::EntryCount; ++i)
        all.push_back(eventsOf(keytable::entry(SwissGerman, i)));
    SwissKeyInput input;
    for (auto _ : state) {
        for (const Events& ev : all)
            benchmark::DoNotOptimize(judge(input, ev));
    }
    state.SetItemsProcessed(state.iterations() * keytable::EntryCount);
}
BENCHMARK(BM_KeyEventToJudgedChar_AllEntries);

// One entry per kind of stroke: plain, Shift, AltGr, dead key, Enter, and the last entry (ù).
void BM_KeyEventToJudgedChar(benchmark::State& state)
{
    BuildKeyTable(SwissGerman);
    const Events ev = eventsOf(keytable::entry(SwissGerman, static_cast<int>(state.range(0))));
    SwissKeyInput input;
    for (auto _ : state)
        benchmark::DoNotOptimize(judge(input, ev));
}
BENCHMARK(BM_KeyEventToJudgedChar)->ArgName("entry")->Arg(0)->Arg(1)->Arg(65)->Arg(108)->Arg(106)->Arg(116);

}  // namespace
