#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

// Pieces of text joined at compile time, so that a fixed text built from the
// report's layout stays a constant the callers see as before.
class joined_text {
  public:
    constexpr joined_text(std::initializer_list<std::string_view> pieces) {
        for (std::string_view piece : pieces) {
            if (piece.size() > capacity - size_)
                throw "a fixed text longer than joined_text holds";
            for (char c : piece)
                bytes_[size_++] = c;
        }
    }
    constexpr std::string_view view() const { return {bytes_, size_}; }

  private:
    static constexpr std::size_t capacity = 160;
    char bytes_[capacity] = {};
    std::size_t size_ = 0;
};
