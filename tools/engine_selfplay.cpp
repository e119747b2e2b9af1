// engine-selfplay: plays whole games against a hidden random fleet by calling Engine::Decide as
// the controller does (ask, wait while the worker computes, ask again), and the same fleets with
// a hunt/target baseline that shoots by parity. Prints shots per game (all, and split into hunt
// shots, fired with no open hit on the grid, and target shots), time per decision, and the
// processor time of each computation, which a busy machine does not inflate as it does the
// clock time; the times also split into hunt and target turns.
//
//   engine-selfplay [--games N] [--seed S] [--fleet 5,4,4,3,3,2] [--rejection]
//
// --rejection draws target samples with the reference rejection sampler instead of building
// them through the hits, to compare the two.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/settings.h"
#include "engine/board.h"
#include "engine/engine.h"
#include "engine/sampler.h"
#include "engine/state_string.h"

namespace {

struct Options {
    int games = 1000;
    std::uint64_t seed = 1;
    std::vector<int> fleet{5, 4, 4, 3, 3, 2};
    bool rejection = false;
};

struct Ship {
    int length = 0;
    std::size_t flag = 0;
    std::vector<int> cells;
    int hits = 0;
};

// The hidden fleet of one game and the opponent's grid as the player sees it.
class Game {
public:
    Game(const std::vector<int>& lengths, std::mt19937_64& random) {
        std::vector<std::size_t> freeFlags4{state::kShip4Second, state::kShip4First};
        std::vector<std::size_t> freeFlags3{state::kShip3First, state::kShip3Second};
        std::vector<int> owner(kBoardSquares, -1);
        for (int length : lengths) {
            Ship ship;
            ship.length = length;
            ship.flag = length == 5   ? state::kShip5
                        : length == 2 ? state::kShip2
                        : length == 4 ? TakeFirst(freeFlags4)
                                      : TakeFirst(freeFlags3);
            for (;;) {
                const bool vertical = random() % 2 != 0;
                const int row = static_cast<int>(random() % (vertical ? 11 - length : 10));
                const int column = static_cast<int>(random() % (vertical ? 10 : 11 - length));
                std::vector<int> cells;
                for (int i = 0; i < length; ++i) {
                    cells.push_back(vertical ? (row + i) * 10 + column : row * 10 + column + i);
                }
                if (std::all_of(cells.begin(), cells.end(), [&](int c) { return owner[c] < 0; })) {
                    for (int c : cells) owner[c] = static_cast<int>(ships_.size());
                    ship.cells = cells;
                    break;
                }
            }
            ships_.push_back(ship);
        }
        owner_ = owner;
        board_.resize(kBoardSquares);
    }

    const Board& View() const { return board_; }
    bool Over() const { return sunk_ == static_cast<int>(ships_.size()); }
    int Shots() const { return shots_; }

    StateString Flags() const {
        StateString flags;
        flags.Set(state::kTurnFirst, true);
        flags.Set(state::kTurnSecond, true);
        flags.Set(state::kGridReady, true);
        for (const Ship& ship : ships_) flags.Set(ship.flag, ship.hits < ship.length);
        return flags;
    }

    // Returns false for a shot at a cell that was already shot (a wasted shot).
    bool Fire(int cell) {
        ++shots_;
        Cell& s = board_[cell];
        if (s.hit || s.miss) return false;
        const int who = owner_[cell];
        if (who < 0) {
            s.miss = true;
            return true;
        }
        s.hit = true;
        Ship& ship = ships_[who];
        if (++ship.hits == ship.length) {
            for (int c : ship.cells) board_[c].sunk = true;
            ++sunk_;
        }
        return true;
    }

private:
    static std::size_t TakeFirst(std::vector<std::size_t>& flags) {
        const std::size_t flag = flags.empty() ? state::kShip3First : flags.front();
        if (!flags.empty()) flags.erase(flags.begin());
        return flag;
    }

    std::vector<Ship> ships_;
    std::vector<int> owner_;
    Board board_;
    int sunk_ = 0;
    int shots_ = 0;
};

struct Summary {
    std::vector<int> shots;
    // Shots fired with no open hit on the grid (hunt) and with one (target), over all games.
    long huntShots = 0;
    long targetShots = 0;
    long targetMisses = 0;
    // Each decision's time and its computation's, by the mode of the turn: [0] hunt, [1] target.
    std::array<std::vector<double>, 2> decisionMs;
    std::array<std::vector<double>, 2> computationMs;  // in the worker: no thread start, no wait
    // The worker thread's own processor time: what the computation costs whatever else the
    // machine runs, since time the thread waits for a processor is not counted.
    std::array<std::vector<double>, 2> computationCpuMs;
    int outOfTime = 0;         // computations that the time budget ended
    int unexplained = 0;       // computations that found no fleet agreeing with the grid
    int shipsWithoutRoom = 0;  // placements given up because no position was left
    // Computations with open hits to cover: what their samples were worth, unweighted.
    std::vector<double> targetEffectiveSamples;
    int wasted = 0;
    int noAnswer = 0;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

bool HasOpenHit(const Board& board) {
    return std::any_of(board.begin(), board.end(), [](const Cell& s) { return s.hit && !s.sunk; });
}

// Runs each computation on a thread of its own, as the engine does, and measures the thread's
// processor time; the thread is joined once the engine is idle.
class MeasuredWorker {
public:
    explicit MeasuredWorker(Engine& engine) : engine_(engine) {
        engine_.RunComputationsOn([this](std::function<void()> computation) {
            thread_ = std::thread([this, computation = std::move(computation)] {
                const double start = ThreadCpuMs();
                computation();
                cpuMs_ = ThreadCpuMs() - start;
            });
            return true;
        });
    }
    MeasuredWorker(const MeasuredWorker&) = delete;
    MeasuredWorker& operator=(const MeasuredWorker&) = delete;
    ~MeasuredWorker() {
        Join();
        engine_.RunComputationsOn(nullptr);
    }

    // The processor time of the last computation, once it has ended (or -1 without one).
    double Join() {
        if (!thread_.joinable()) return -1;
        thread_.join();
        return cpuMs_;
    }

private:
    static double ThreadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }

    Engine& engine_;
    std::thread thread_;
    double cpuMs_ = 0;
};

// One game driven through Engine::Decide as the controller drives it: ask, wait while the worker
// computes, ask again (without the controller's 20 ms polling and pacing, to measure the engine).
void PlayWithEngine(Game& game, Engine& engine, MeasuredWorker& worker, Summary& summary) {
    using Clock = std::chrono::steady_clock;
    const SettingsRecord settings;  // the defaults: pods are collected
    while (!game.Over() && game.Shots() < 200) {
        const Reading reading{game.Flags(), game.View()};
        const bool target = HasOpenHit(game.View());
        const std::size_t mode = target ? 1 : 0;
        const auto started = Clock::now();
        engine.Decide(reading, settings);
        engine.WaitUntilIdle();
        const Action answer = engine.Decide(reading, settings);
        const double decisionMs =
            std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        if (const double cpu = worker.Join(); cpu >= 0) {
            summary.computationCpuMs[mode].push_back(cpu);
        }
        const SampleStats& stats = engine.LastStats();
        summary.outOfTime += stats.outOfTime ? 1 : 0;
        summary.unexplained += stats.unexplained ? 1 : 0;
        summary.shipsWithoutRoom += stats.shipsWithoutRoom;
        summary.computationMs[mode].push_back(stats.milliseconds);
        if (target) summary.targetEffectiveSamples.push_back(stats.effectiveSamples);
        summary.decisionMs[mode].push_back(decisionMs);
        if (answer.kind != Action::Kind::kFire) {
            ++summary.noAnswer;
            break;
        }
        const int cell = answer.cell;
        if (!game.Fire(cell)) ++summary.wasted;
        (target ? summary.targetShots : summary.huntShots) += 1;
        if (target && game.View()[cell].miss) ++summary.targetMisses;
    }
    summary.shots.push_back(game.Shots());
}

// Hunt/target with parity: shoot the neighbours of open hits; otherwise a random unshot cell
// of one colour of the checkerboard.
void PlayBaseline(Game& game, std::mt19937_64& random, Summary& summary) {
    while (!game.Over() && game.Shots() < 200) {
        const Board& view = game.View();
        std::vector<int> targets;
        for (int c = 0; c < 100; ++c) {
            if (!view[c].hit || view[c].sunk) continue;
            const int row = c / 10;
            const int column = c % 10;
            const int neighbours[4][2] = {
                {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
            for (const auto& n : neighbours) {
                if (n[0] < 0 || n[0] > 9 || n[1] < 0 || n[1] > 9) continue;
                const Cell& s = view[n[0] * 10 + n[1]];
                if (!s.hit && !s.miss) targets.push_back(n[0] * 10 + n[1]);
            }
        }
        if (targets.empty()) {
            for (int c = 0; c < 100; ++c) {
                if ((c / 10 + c % 10) % 2 == 0 && !view[c].hit && !view[c].miss) {
                    targets.push_back(c);
                }
            }
        }
        if (targets.empty()) {
            for (int c = 0; c < 100; ++c) {
                if (!view[c].hit && !view[c].miss) targets.push_back(c);
            }
        }
        game.Fire(targets[random() % targets.size()]);
    }
    summary.shots.push_back(game.Shots());
}

void PrintShots(const char* name, const Summary& s) {
    std::vector<double> shots(s.shots.begin(), s.shots.end());
    const double mean = std::accumulate(shots.begin(), shots.end(), 0.0) /
                        static_cast<double>(std::max<std::size_t>(1, shots.size()));
    std::printf("%-9s games %zu  shots/game: mean %.2f  median %.0f  p90 %.0f  max %.0f\n", name,
                shots.size(), mean, Percentile(shots, 0.5), Percentile(shots, 0.9),
                shots.empty() ? 0.0 : *std::max_element(shots.begin(), shots.end()));
}

double Mean(const std::vector<int>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) /
           static_cast<double>(std::max<std::size_t>(1, v.size()));
}

// Mean, p99 and max of a set of times in milliseconds.
std::string Spread(const std::vector<double>& ms) {
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) /
                        static_cast<double>(std::max<std::size_t>(1, ms.size()));
    const double max = ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end());
    char text[96];
    std::snprintf(text, sizeof text, "mean %.3f ms  p99 %.3f ms  max %.3f ms", mean,
                  Percentile(ms, 0.99), max);
    return text;
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--games" && hasValue) {
            options.games = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--fleet" && hasValue) {
            options.fleet.clear();
            std::stringstream list(argv[++i]);
            std::string item;
            while (std::getline(list, item, ',')) options.fleet.push_back(std::atoi(item.c_str()));
        } else if (arg == "--rejection") {
            options.rejection = true;
        } else {
            return std::nullopt;
        }
    }
    // The fleet is a subset of the six ships: one 5, two 4, two 3, one 2.
    int count[6] = {};
    for (int length : options.fleet) {
        if (length < 2 || length > 5) return std::nullopt;
        ++count[length];
    }
    if (options.games < 1 || options.fleet.empty() || count[5] > 1 || count[4] > 2 ||
        count[3] > 2 || count[2] > 1) {
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: engine-selfplay [--games N] [--seed S] [--fleet 5,4,4,3,3,2] "
                     "[--rejection]\n"
                     "  the fleet is any subset of the six ships 5, 4, 4, 3, 3, 2\n");
        return 2;
    }
    Engine engine(options->seed);
    if (options->rejection) engine.UseTargetSampling(TargetSampling::kRejection);
    MeasuredWorker worker(engine);
    Summary sampler;
    Summary baseline;
    for (int g = 0; g < options->games; ++g) {
        std::mt19937_64 fleetRandom(options->seed * 1000003u + static_cast<unsigned>(g));
        Game forEngine(options->fleet, fleetRandom);
        std::mt19937_64 sameFleet(options->seed * 1000003u + static_cast<unsigned>(g));
        Game forBaseline(options->fleet, sameFleet);
        PlayWithEngine(forEngine, engine, worker, sampler);
        std::mt19937_64 baselineRandom(options->seed + static_cast<unsigned>(g));
        PlayBaseline(forBaseline, baselineRandom, baseline);
    }
    std::string fleet;
    for (int length : options->fleet) {
        if (!fleet.empty()) fleet += ',';
        fleet += std::to_string(length);
    }
    std::printf("fleet %s, seed %llu, target samples %s\n", fleet.c_str(),
                static_cast<unsigned long long>(options->seed),
                options->rejection ? "by rejection" : "built through the hits");
    PrintShots("sampler", sampler);
    const double games = static_cast<double>(sampler.shots.size());
    std::printf("sampler   shots/game: hunt %.2f  target %.2f (misses %.2f)\n",
                static_cast<double>(sampler.huntShots) / games,
                static_cast<double>(sampler.targetShots) / games,
                static_cast<double>(sampler.targetMisses) / games);
    PrintShots("baseline", baseline);
    std::printf("ratio of means sampler/baseline: %.3f\n",
                Mean(sampler.shots) / Mean(baseline.shots));
    // Timing lines: every decision, then hunt and target turns apart.
    const auto both = [](const std::array<std::vector<double>, 2>& byMode) {
        std::vector<double> all(byMode[0]);
        all.insert(all.end(), byMode[1].begin(), byMode[1].end());
        return all;
    };
    const std::vector<double> decisions = both(sampler.decisionMs);
    const auto slow =
        std::count_if(decisions.begin(), decisions.end(), [](double t) { return t >= 1000.0; });
    std::printf("decisions %zu  time/decision: %s  >= 1 s: %ld\n", decisions.size(),
                Spread(decisions).c_str(), static_cast<long>(slow));
    const std::vector<double> computed = both(sampler.computationMs);
    std::printf("time/computation in the worker: %s\n", Spread(computed).c_str());
    const std::vector<double> cpu = both(sampler.computationCpuMs);
    std::printf("processor time/computation: %s\n", Spread(cpu).c_str());
    const char* const modeNames[] = {"hunt", "target"};
    for (std::size_t mode = 0; mode < 2; ++mode) {
        std::printf("  %-6s %6zu decisions  time/decision: %s\n", modeNames[mode],
                    sampler.decisionMs[mode].size(), Spread(sampler.decisionMs[mode]).c_str());
        std::printf("  %-6s processor time/computation: %s\n", modeNames[mode],
                    Spread(sampler.computationCpuMs[mode]).c_str());
    }
    std::printf(
        "computations ended by the 2000 ms budget: %d  ship placements without room: %d  "
        "grids no fleet explains: %d\n",
        sampler.outOfTime, sampler.shipsWithoutRoom, sampler.unexplained);
    const std::vector<double>& effective = sampler.targetEffectiveSamples;
    std::printf(
        "computations with open hits %zu  effective samples: mean %.1f  p1 %.1f  min %.1f\n",
        effective.size(),
        std::accumulate(effective.begin(), effective.end(), 0.0) /
            static_cast<double>(std::max<std::size_t>(1, effective.size())),
        Percentile(effective, 0.01),
        effective.empty() ? 0.0 : *std::min_element(effective.begin(), effective.end()));
    std::printf("shots at cells already shot: %d  turns without an answer: %d\n", sampler.wasted,
                sampler.noAnswer);
    return sampler.noAnswer == 0 ? 0 : 1;
}
