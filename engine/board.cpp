#include "engine/board.h"

#include <algorithm>

bool BoardsDiffer(const Board& a, const Board& b) {
    if (a.size() != b.size()) return true;
    return !std::equal(a.begin(), a.end(), b.begin(), [](const Cell& p, const Cell& q) {
        return p.hit == q.hit && p.sunk == q.sunk && p.miss == q.miss && p.marked == q.marked;
    });
}

int CountSupply(const Board& board) {
    return static_cast<int>(
        std::count_if(board.begin(), board.end(), [](const Cell& s) { return s.supply; }));
}

int CountMarked(const Board& board) {
    return static_cast<int>(
        std::count_if(board.begin(), board.end(), [](const Cell& s) { return s.marked; }));
}
