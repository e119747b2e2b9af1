// One shot computation (engine/sampler.h SampleShot) on any board and fleet and weapon flags.
//
// Input: two bytes of flags (bits 0 to 11: state positions 117 to 128, the ships afloat, the
// turn lights and the weapons), an options byte (bit 0: collect pods; bit 1: a board of as many
// squares as the input has cell bytes left, else always 100; bit 2: a state string cut short),
// the length of a short state, the number of samples (0 to 64), eight bytes of seed, then one
// byte per square (hit, miss, sunk, supply, marked, row marker; bit 6 is left over from an
// older layout and ignored). The answer is
//
// - -1 for a board of other than 100 squares; otherwise
// - -1, or a square that is
//   - open (not hit, miss, sunk or marked), or
//   - a pod that is not marked, or
//   - with an area weapon in use (one of the weapon flags, and not suppressed while squares
//     are marked), the anchor of the weapon's area (2 x 2 block from its top-left, cross
//     around its centre, or its whole row; the block takes precedence over the cross, the
//     cross over the row) holding an open square.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/board.h"
#include "engine/sampler.h"
#include "engine/state_positions.h"
#include "engine/state_string.h"
#include "fuzz/fuzz_input.h"

namespace {

bool Open(const Cell& s) { return !s.hit && !s.miss && !s.sunk && !s.marked; }

bool Flag(const StateString& state, std::size_t position) {
    return position < state.Length() && state.Text()[position] == 'X';
}

// Whether the weapon's area anchored at `cell` holds an open square.
bool AreaHoldsOpenSquare(const Board& board, const StateString& state, int cell) {
    const int row = cell / 10;
    const int column = cell % 10;
    const auto open = [&](int r, int c) {
        return r >= 0 && r < 10 && c >= 0 && c < 10 &&
               Open(board[static_cast<std::size_t>(r * 10 + c)]);
    };
    if (Flag(state, state::kWeaponSquare)) {
        return open(row, column) || open(row, column + 1) || open(row + 1, column) ||
               open(row + 1, column + 1);
    }
    if (Flag(state, state::kWeaponCross)) {
        return open(row, column) || open(row, column - 1) || open(row, column + 1) ||
               open(row - 1, column) || open(row + 1, column);
    }
    for (int c = 0; c < 10; ++c) {
        if (open(row, c)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ByteReader in(data, size);
    const std::uint16_t flags = in.U16();
    const std::uint8_t options = in.U8();
    const std::uint8_t shortLength = in.U8();
    const int maxSamples = in.U8() % 65;
    const std::uint64_t seed = in.U64();

    std::string text(StateString::kLength, '.');
    for (std::size_t bit = 0; bit < 12; ++bit) {
        if ((flags >> bit) & 1) text[state::kShip4First + bit] = 'X';
    }
    if ((options & 4) != 0) text.resize(shortLength % (StateString::kLength + 1));
    const StateString state(text);

    const std::size_t squares =
        (options & 2) != 0 ? in.Left() : static_cast<std::size_t>(kBoardSquares);
    Board board(squares);
    for (std::size_t i = 0; i < squares; ++i) {
        const std::uint8_t cell = in.U8();
        Cell& s = board[i];
        s.hit = (cell & 1) != 0;
        s.miss = (cell & 2) != 0;
        s.sunk = (cell & 4) != 0;
        s.supply = (cell & 8) != 0;
        s.marked = (cell & 16) != 0;
        s.rowMarker = (cell & 32) != 0;
    }

    SampleContext context;
    context.state = state;
    context.collectSupply = (options & 1) != 0;
    context.seed = seed;
    context.maxSamples = maxSamples;
    // Only a bound on slow inputs (placements that cannot cover the hits); no property
    // depends on it.
    context.budget = std::chrono::milliseconds(10);

    SampleStats stats;
    const int cell = SampleShot(board, context, &stats);
    if (board.size() != kBoardSquares) {
        FUZZ_REQUIRE(cell == -1, "no shot on a board of other than 100 squares");
        return 0;
    }
    FUZZ_REQUIRE(stats.samples <= maxSamples, "no more samples than asked for");
    FUZZ_REQUIRE(cell >= -1 && cell < static_cast<int>(kBoardSquares),
                 "a shot is -1 or a cell of the grid");
    if (cell == -1) return 0;
    const Cell& chosen = board[static_cast<std::size_t>(cell)];

    bool anyMarked = false;
    for (const Cell& s : board) anyMarked = anyMarked || s.marked;
    const bool anyWeapon = Flag(state, state::kWeaponSquare) || Flag(state, state::kWeaponCross) ||
                           Flag(state, state::kWeaponRow);
    const bool weaponInUse = anyWeapon && !(Flag(state, state::kWeaponSuppressed) && anyMarked);

    const bool valid = Open(chosen) || (chosen.supply && !chosen.marked) ||
                       (weaponInUse && AreaHoldsOpenSquare(board, state, cell));
    FUZZ_REQUIRE(valid,
                 "a shot is an open square, an unmarked pod or an area weapon's anchor over an "
                 "open square");
    return 0;
}
