// The sprite manager's cycle over 1,000 sprites of periods 1 to 30 against a loop that
// counts as many ints: the walk, the due test and the virtual call must stay close to
// the counting, and a tick allocates nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/AllocCounter.h"
#include "display/Ov_Sprite.h"
#include "display/Ov_SpriteMgr.h"
#include "display/Sprite.h"

namespace {

// Times the manager's cycle over sprites that share thirty definitions, beside a loop that
// increments one int per sprite. Sprites makes the definitions, then the sprites that point at
// them, and calls restartAll last. The benchmark then moves its clock on by 1.0 after each cycle.
constexpr int kSprites = 1000;

class BenchSprite : public Ov_Sprite {
public:
    void notify(int, Ov_Value*) override {}
    // The count gives the virtual call an effect, which the benchmark reads once timing is over.
    int cycle() override { return ++cycles; }
    void onMouse(int, int, int) override {}
    void onPointerMove(int, int, int) override {}
    int cycles = 0;
};

class BenchDefinition : public Sprite {
public:
    BenchDefinition() : Sprite(SP_Lamp, "Lamp", nullptr, nullptr) {}
    void draw(GlView*) override {}
    void getBounds(SpriteBounds*) override {}
    Sprite* cloneAt(float, float) override { return nullptr; }
    int canCloneAt(float, float) override { return 0; }
    intptr_t hitTest(const MouseEvent&) override { return 0; }
    int pointTestA(int, int) override { return 0; }
    int pointTestB(int, int) override { return 0; }
    int plainTest() override { return 0; }
    void moveBy(float, float) override {}
    void refresh() override {}
};

struct Sprites {
    // Declared before the manager and so destroyed after it: the sprites keep raw pointers to
    // these definitions.
    std::vector<std::unique_ptr<BenchDefinition>> definitions;
    Ov_SpriteMgr mgr;
    Sprites()
    {
        for (int p = 0; p < 30; ++p) {
            definitions.push_back(std::make_unique<BenchDefinition>());
            definitions.back()->rate = static_cast<float>(p + 1);
        }
        for (int i = 0; i < kSprites; ++i) {
            auto* s = new BenchSprite;
            // 1000 is 33 x 30 + 10, so rates 1 to 10 get 34 sprites each and rates 11 to 30 get
            // 33.
            s->definition = definitions[i % 30].get();
            mgr.sprites.add(s);
        }
        mgr.restartAll();
    }
};

void BM_SpriteCycle(benchmark::State& state)
{
    Sprites sprites;
    double now = 0;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        sprites.mgr.cycle(now);
        now += 1.0;
    }
    bench::reportAllocs(state, start);
    benchmark::DoNotOptimize(static_cast<BenchSprite*>(sprites.mgr.sprites.items[0])->cycles);
}

void BM_SpriteCycle_Baseline(benchmark::State& state)
{
    std::vector<int> counters(kSprites, 0);
    for (auto _ : state) {
        for (int& c : counters) {
            // Makes the compiler treat each int as used, so the increments cannot be folded into
            // bulk operations.
            benchmark::DoNotOptimize(c);
            ++c;
        }
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_SpriteCycle);
BENCHMARK(BM_SpriteCycle_Baseline);
