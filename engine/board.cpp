#include "engine/board.h"

#include <algorithm>

Board liveBoard;

bool BoardsDiffer(const Board& a, const Board& b) {
    if (a.size() != b.size()) return true;
    return !std::equal(a.begin(), a.end(), b.begin(), [](const square& p, const square& q) {
        return p.hit == q.hit && p.sunk == q.sunk && p.miss == q.miss && p.marked == q.marked;
    });
}

int CountUncoveredHits(const Board& board) {
    return static_cast<int>(std::count_if(board.begin(), board.end(), [](const square& s) {
        return s.hit && !s.sunk && !s.occupied;
    }));
}

int CountSupply(const Board& board) {
    return static_cast<int>(
        std::count_if(board.begin(), board.end(), [](const square& s) { return s.supply; }));
}

int CountMarked(const Board& board) {
    return static_cast<int>(
        std::count_if(board.begin(), board.end(), [](const square& s) { return s.marked; }));
}
