#include "batch/usage.hpp"

#include <iostream>

namespace korv {
namespace {

constexpr char usage[] =
    "\n"
    "                             KORVCORE v " KORVCORE_VERSION " (" KORVCORE_BUILD_DATE
    ")\n"
    "                             ========\n"
    "\n"
    "  KORVCORE is the console version of Korvanel\n"
    "\n"
    "  Usage:\n"
    "  ------\n"
    "  korvcore <project file name (*.kvp)> | <settings file (*.kvs)>\n"
    "            | run_silent\n"
    "\n"
    "\n"
    "  The three arguments are optional. If no argument is provided\n"
    "  korvcore will look for the file kvl_run.txt where the name of a\n"
    "  project file should be indicated. If it does not find the project\n"
    "  file defined in kvl_run.txt, the present message is shown.\n"
    "\n"
    "  The argument <project file name> needs to be put\n"
    "  within quotes if it contains whitepaces\n"
    "\n"
    "  The argument <settings file (*.kvs)> allows one to use\n"
    "  a specific setting file for the computations \n"
    "  If no settings file is specified, it will use the default setting file\n"
    "  kvl_run.kvs.\n"
    "\n"
    "  run_silent: if present on the command line, korvcore will not output\n"
    "              computation progress in the console\n"
    "\n"
    "  Examples:\n"
    "    korvcore test.kvp test.kvs\n"
    "       This will analyse the file 'test.kvp' using the settings defined in the\n"
    "       file 'test.kvs'.\n"
    "\n"
    "    korvcore\n"
    "       This will read the file 'kvl_run.txt' to see which project(s) need(s) to\n"
    "       be analysed, and which setting file to use (kvl_run.kvs) or <project name>.kvs.\n"
    "\n";

}  // namespace

void print_usage() {
    std::cout << usage;
}

}  // namespace korv
