#include "core/progress.hpp"

#include <algorithm>
#include <iostream>

namespace korv {

void ProgressLine::print_progress(std::string_view message) {
    if (silent_mode || (message == message_ && percentage() == printed_percentage_)) return;
    message_ = message;
    print();
}

void ProgressLine::advance(double steps) {
    work_done += steps;
    if (!silent_mode && percentage() != printed_percentage_) print();
}

int ProgressLine::percentage() const {
    if (!(total_work > 0.0)) return no_percentage;
    const double share = 100.0 * work_done / total_work;
    return share > 0.0 ? static_cast<int>(std::min(share, 100.0)) : 0;
}

void ProgressLine::print() {
    printed_percentage_ = percentage();
    if (printed_percentage_ != no_percentage) std::cout << printed_percentage_ << "% : ";
    // The front end reads the console through a pipe and must see the line now.
    std::cout << message_ << std::endl;
}

}  // namespace korv
