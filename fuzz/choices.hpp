#pragma once

#include <cstddef>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

namespace korv::fuzz {

/// Turns the fuzzer's bytes into decisions, one byte each. The bytes are added to a pseudo-random sequence
/// that the first two select, so that even a short input describes a varied case.
class Choices {
public:
    explicit Choices(std::string_view bytes) : bytes_(bytes) {
        const unsigned high = next_byte();
        sequence_.seed(high * 256 + next_byte());
    }

    /// One of 0 .. count-1.
    int below(int count) { return static_cast<int>((sequence_() + next_byte()) % count); }
    bool one_in(int count) { return below(count) == 0; }
    int among(std::initializer_list<int> values) { return values.begin()[below(std::ssize(values))]; }
    std::string among(std::initializer_list<const char*> words) {
        return words.begin()[below(std::ssize(words))];
    }

private:
    unsigned next_byte() { return used_ < bytes_.size() ? static_cast<unsigned char>(bytes_[used_++]) : 0; }

    std::string_view bytes_;
    std::size_t used_ = 0;
    std::mt19937 sequence_;
};

}  // namespace korv::fuzz
