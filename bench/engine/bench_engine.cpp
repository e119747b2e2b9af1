// Speed of one full shot computation (ShotSampler::Run over up to 500 samples) on fixed
// positions. Each benchmark also reports the samples it counted and what they are worth, so a
// change of behaviour shows beside a change of speed.
//
// Before the benchmarks, the engine's signature: the shot chosen on every position for each of
// a fixed set of seeds, folded into one number. It changes with any change of what the engine
// decides and never with its speed, so a refactor that prints the same signature before and
// after has left the engine's decisions alone.
#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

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

struct Position {
    const char* name;
    Board board;
    StateString flags;
};

const std::vector<Position>& Positions() {
    static const std::vector<Position> positions = {
        {"EmptyBoard",
         BoardFromRows({"..........", "..........", "..........", "..........", "..........",
                        "..........", "..........", "..........", "..........", ".........."}),
         Fleet()},
        {"OneHit",
         BoardFromRows({"..........", "...o......", "..........", "......o...", "....H.....",
                        "..........", ".o........", "..........", ".......o..", ".........."}),
         Fleet()},
        {"TwoAdjacentHits",
         BoardFromRows({"..........", "...o......", "..........", "......o...", "....HH....",
                        "..........", ".o........", "..........", ".......o..", ".........."}),
         Fleet()},
        // Mid-to-late game: a ship sunk, several open hits of two ships, many misses.
        {"LateGame",
         BoardFromRows({"o..o..o...", "...o.o..o.", "o.SSSS..o.", "..o...o...", ".o..HH..o.",
                        "o.......o.", "..o.o.H...", ".o....H.o.", "..o.o...o.", "o...o..o.."}),
         Fleet({state::kShip4Second})},
        // After a row shot, a 2 x 2 block and single shots: six open hits of five ships
        // scattered over the grid, none of them sunk.
        {"SixScatteredHits",
         BoardFromRows({".......oH.", ".......oH.", "......o...", "...o..o...", "..........",
                        "oHoooHoHoo", ".........o", "o.........", "......H...", ".........o"}),
         Fleet()},
        // The same picture two shots later: eight open hits, every ship but one hit at least
        // once.
        {"EightScatteredHits",
         BoardFromRows({".......oH.", ".......oH.", ".H....o...", "...o..o...", "..........",
                        "oHoooHoHoo", ".........o", "o.........", "....H.H...", ".........o"}),
         Fleet()},
    };
    return positions;
}

void RunSampleShot(benchmark::State& bench, const Position& position) {
    SampleContext context;
    context.state = position.flags;
    std::uint64_t seed = 1;
    SampleStats stats;
    double samples = 0;
    double effective = 0;
    for (auto _ : bench) {
        context.seed = seed++;
        benchmark::DoNotOptimize(SampleShot(position.board, context, &stats));
        samples += stats.samples;
        effective += stats.effectiveSamples;
    }
    const double iterations = static_cast<double>(bench.iterations());
    bench.counters["samples"] = benchmark::Counter(samples / iterations);
    // What weighted samples are worth in unweighted ones (equal to samples when unweighted).
    bench.counters["effective"] = benchmark::Counter(effective / iterations);
}

constexpr std::uint64_t kSignatureSeeds = 32;

struct Signature {
    std::uint64_t value = 0;
    int shots = 0;
    int budgetEnded = 0;  // computations cut by the time budget: their shots depend on speed
};

// FNV-1a over every chosen shot, positions in order, seeds 1..kSignatureSeeds. A shot is folded
// as the point it always was, that of its cell in a grid at pitch 26 from (220, 148) (-1, -1
// for none), so that signatures compare across versions.
Signature EngineSignature() {
    Signature signature;
    std::uint64_t hash = 14695981039346656037ull;
    const auto fold = [&hash](std::int32_t value) {
        hash ^= static_cast<std::uint32_t>(value);
        hash *= 1099511628211ull;
    };
    for (const Position& position : Positions()) {
        SampleContext context;
        context.state = position.flags;
        for (std::uint64_t seed = 1; seed <= kSignatureSeeds; ++seed) {
            context.seed = seed;
            SampleStats stats;
            const int shot = SampleShot(position.board, context, &stats);
            fold(shot < 0 ? -1 : 220 + shot % kGridSide * 26);
            fold(shot < 0 ? -1 : 148 + shot / kGridSide * 26);
            ++signature.shots;
            signature.budgetEnded += stats.outOfTime ? 1 : 0;
        }
    }
    signature.value = hash;
    return signature;
}

}  // namespace

int main(int argc, char** argv) {
    const Signature signature = EngineSignature();
    std::printf("engine signature: %016" PRIx64 "  (%d shots: %zu positions x %" PRIu64
                " seeds, %d cut by the budget)\n",
                signature.value, signature.shots, Positions().size(), kSignatureSeeds,
                signature.budgetEnded);
    if (signature.budgetEnded > 0) {
        std::printf("  (a machine this slow cut computations short: the signature says nothing)\n");
    }
    std::fflush(stdout);

    for (const Position& position : Positions()) {
        const std::string name = std::string("SampleShot/") + position.name;
        benchmark::RegisterBenchmark(name.c_str(), [&position](benchmark::State& bench) {
            RunSampleShot(bench, position);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
