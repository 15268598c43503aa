#include "batch/command_line.hpp"

int main(int argc, char* argv[]) {
    return korv::korvcore_main({argv, argv + argc});
}
