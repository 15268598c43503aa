#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "core/progress.hpp"

namespace korv {

/// Announces a step in the log, for one that can fail: only `done` closes it.
class LoggedStep {
public:
    explicit LoggedStep(std::string_view announcement) : tabs_(announcement.find_first_not_of('\t'), '\t') {
        current_message_stream() << announcement;
    }

    /// Logs a line with the duration, under as many tabs as the announcement, and returns the log.
    std::ostream& done(std::string_view words = "done !") const {
        return current_message_stream() << tabs_ << words << " (" << stopwatch_.milliseconds() << " ms)\n";
    }

private:
    std::string tabs_;
    Stopwatch stopwatch_;
};

/// A step that is done at the end of its scope, unless an exception ends that.
class TimedStep {
public:
    explicit TimedStep(std::string_view announcement) : step_(announcement) {}
    TimedStep(const TimedStep&) = delete;
    TimedStep& operator=(const TimedStep&) = delete;

    ~TimedStep() {
        if (std::uncaught_exceptions() == 0) step_.done();
    }

private:
    LoggedStep step_;
};

}  // namespace korv
