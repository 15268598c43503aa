#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace korv::test {

/// Collects what is written to the console while it lives.
class Console {
public:
    Console() : previous_(std::cout.rdbuf(text_.rdbuf())) {}
    ~Console() { std::cout.rdbuf(previous_); }
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* previous_;
};

}  // namespace korv::test
