#include "tools/zentrel_read/board_text.h"

#include <algorithm>

namespace zentrel_read {

std::string CellToken(const Cell& cell) {
    std::string token;
    if (cell.sunk) {
        token += '#';
    } else if (cell.hit) {
        token += 'x';
    }
    if (cell.miss) token += 'o';
    if (cell.supply) token += '+';
    if (cell.rowMarker) {
        token += 'r';
    } else if (cell.marked) {
        token += 'm';
    }
    return token.empty() ? std::string(".") : token;
}

std::vector<std::vector<std::string>> BoardTokens(const Board& board) {
    std::vector<std::vector<std::string>> rows;
    if (board.size() != kBoardSquares) return rows;
    for (int row = 0; row < kGridSide; ++row) {
        std::vector<std::string>& tokens = rows.emplace_back();
        for (int column = 0; column < kGridSide; ++column) {
            tokens.push_back(CellToken(board[static_cast<std::size_t>(row * kGridSide + column)]));
        }
    }
    return rows;
}

std::string BoardRowText(const std::vector<std::string>& tokens, std::size_t width) {
    std::string text;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (i > 0) text += ' ';
        text += tokens[i];
        if (i + 1 < tokens.size() && tokens[i].size() < width) {
            text.append(width - tokens[i].size(), ' ');
        }
    }
    return text;
}

std::size_t WidestToken(const std::vector<std::vector<std::string>>& rows) {
    std::size_t widest = 1;
    for (const auto& row : rows) {
        for (const std::string& token : row) widest = std::max(widest, token.size());
    }
    return widest;
}

std::string_view BoardLegend() {
    return ". open water, o miss, x hit, # sunk (a hit of a sunk ship), + supply pod, m marked, "
           "r row marker (marks its whole row); a cell with several flags shows their letters "
           "together in that order, e.g. xm (hit and marked) or o+ (miss and supply)";
}

}  // namespace zentrel_read
