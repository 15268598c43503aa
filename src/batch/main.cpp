#include "batch/command_line.hpp"
#include "batch/heap.hpp"

int main(int argc, char* argv[]) {
    korv::prefer_huge_pages();
    return korv::korvcore_main({argv, argv + argc});
}
