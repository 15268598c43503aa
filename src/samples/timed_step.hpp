#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "core/progress.hpp"

namespace korv {

/// Announces a step in the log and, at the end of the scope, its duration, under as many tabs as the
/// announcement.
class TimedStep {
public:
    explicit TimedStep(std::string_view announcement) : tabs_(announcement.find_first_not_of('\t'), '\t') {
        current_message_stream() << announcement;
    }
    TimedStep(const TimedStep&) = delete;
    TimedStep& operator=(const TimedStep&) = delete;

    ~TimedStep() {
        if (std::uncaught_exceptions() > 0) return;
        current_message_stream() << tabs_ << "done ! (" << clock_.milliseconds() << " ms)\n";
    }

private:
    std::string tabs_;
    Stopwatch clock_;
};

}  // namespace korv
