#include "engine/state_string.h"

#include <stdexcept>

char StateString::At(std::size_t index) const {
    if (index >= text_.size()) {
        throw std::invalid_argument("StateString position " + std::to_string(index) +
                                    " beyond length " + std::to_string(text_.size()));
    }
    return text_[index];
}

void StateString::Set(std::size_t index, bool on) {
    if (index >= text_.size()) {
        throw std::invalid_argument("StateString position " + std::to_string(index) +
                                    " beyond length " + std::to_string(text_.size()));
    }
    text_[index] = on ? 'X' : '.';
}
