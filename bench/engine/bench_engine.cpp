// Speed of one full shot computation (ShotSampler::Run over up to 500 samples) on fixed
// positions. Each benchmark also reports the samples it counted and what they are worth, so a
// change of behaviour shows beside a change of speed.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/board_text.h"
#include "engine/sampler.h"
#include "engine/state_string.h"

namespace {

StateString Fleet(std::initializer_list<std::size_t> sunk = {}) {
    StateString s;
    for (std::size_t i :
         {state::kTurnFirst, state::kTurnSecond, state::kShip5, state::kShip4First,
          state::kShip4Second, state::kShip3First, state::kShip3Second, state::kShip2}) {
        s.Set(i, true);
    }
    for (std::size_t i : sunk) s.Set(i, false);
    return s;
}

void RunSampleShot(benchmark::State& bench, const Board& board, const StateString& flags) {
    SampleContext context;
    context.state = flags;
    std::uint64_t seed = 1;
    SampleStats stats;
    double samples = 0;
    double effective = 0;
    for (auto _ : bench) {
        context.seed = seed++;
        benchmark::DoNotOptimize(SampleShot(board, context, &stats));
        samples += stats.samples;
        effective += stats.effectiveSamples;
    }
    const double iterations = static_cast<double>(bench.iterations());
    bench.counters["samples"] = benchmark::Counter(samples / iterations);
    // What weighted samples are worth in unweighted ones (equal to samples when unweighted).
    bench.counters["effective"] = benchmark::Counter(effective / iterations);
}

void EmptyBoard(benchmark::State& bench) {
    RunSampleShot(
        bench,
        BoardFromRows({"..........", "..........", "..........", "..........", "..........",
                       "..........", "..........", "..........", "..........", ".........."}),
        Fleet());
}

void OneHit(benchmark::State& bench) {
    RunSampleShot(
        bench,
        BoardFromRows({"..........", "...o......", "..........", "......o...", "....H.....",
                       "..........", ".o........", "..........", ".......o..", ".........."}),
        Fleet());
}

void TwoAdjacentHits(benchmark::State& bench) {
    RunSampleShot(
        bench,
        BoardFromRows({"..........", "...o......", "..........", "......o...", "....HH....",
                       "..........", ".o........", "..........", ".......o..", ".........."}),
        Fleet());
}

// Mid-to-late game: a ship sunk, several open hits of two ships, many misses.
void LateGame(benchmark::State& bench) {
    RunSampleShot(
        bench,
        BoardFromRows({"o..o..o...", "...o.o..o.", "o.SSSS..o.", "..o...o...", ".o..HH..o.",
                       "o.......o.", "..o.o.H...", ".o....H.o.", "..o.o...o.", "o...o..o.."}),
        Fleet({state::kShip4Second}));
}

// After a row shot, a 2 x 2 block and single shots: six open hits of five ships scattered over
// the grid, none of them sunk.
void SixScatteredHits(benchmark::State& bench) {
    RunSampleShot(
        bench,
        BoardFromRows({".......oH.", ".......oH.", "......o...", "...o..o...", "..........",
                       "oHoooHoHoo", ".........o", "o.........", "......H...", ".........o"}),
        Fleet());
}

// The same picture two shots later: eight open hits, every ship but one hit at least once.
void EightScatteredHits(benchmark::State& bench) {
    RunSampleShot(
        bench,
        BoardFromRows({".......oH.", ".......oH.", ".H....o...", "...o..o...", "..........",
                       "oHoooHoHoo", ".........o", "o.........", "....H.H...", ".........o"}),
        Fleet());
}

}  // namespace

BENCHMARK(EmptyBoard)->Name("SampleShot/EmptyBoard")->Unit(benchmark::kMillisecond);
BENCHMARK(OneHit)->Name("SampleShot/OneHit")->Unit(benchmark::kMillisecond);
BENCHMARK(TwoAdjacentHits)->Name("SampleShot/TwoAdjacentHits")->Unit(benchmark::kMillisecond);
BENCHMARK(LateGame)->Name("SampleShot/LateGame")->Unit(benchmark::kMillisecond);
BENCHMARK(SixScatteredHits)->Name("SampleShot/SixScatteredHits")->Unit(benchmark::kMillisecond);
BENCHMARK(EightScatteredHits)->Name("SampleShot/EightScatteredHits")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
