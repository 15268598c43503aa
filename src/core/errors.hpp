#pragma once

#include <array>
#include <fstream>
#include <new>
#include <string>
#include <string_view>

#include "core/messages.hpp"

namespace korv {

enum class Severity { warning, error, memory, info, debug };

/// Thrown by a report of severity `memory`. One handler serves it and a failed allocation.
struct ExceptionType : std::bad_alloc {};

/// The log of the current project, in which every report becomes one numbered line.
class Errors {
public:
    /// Starts an empty log. When the file cannot be made, says so on the console and fails; reports are then
    /// neither written nor counted.
    bool open_log(const std::string& name);

    /// Fails, with a line on the console, when the log could not be written to its end.
    bool close_log();

    const std::string& log_name() const { return log_name_; }

    /// Logs a message of the catalogue under the reporter's name, and copies it in short to the second log.
    /// Severity `memory` then throws `ExceptionType`, whether or not a log is open.
    void report(Severity severity, std::string_view function, Message message);

    /// The numbering runs on from one project's log to the next, until this is called.
    void reset_counters();

    /// Where reports and their detail lines go. What is written while no log is open is lost.
    std::ostream& message_stream() { return substitute_ ? *substitute_ : log_; }

    /// The result document of the running project, or null. Not owned.
    std::ostream* second_log = nullptr;

private:
    friend class MessageRedirection;

    void write_report(Severity severity, std::string_view function, Message message);

    std::ofstream log_;
    std::string log_name_;
    std::ostream* substitute_ = nullptr;
    long long total_ = 0;
    std::array<long long, 4> counters_{};
};

inline Errors global_errors;

/// The log, for the detail lines that follow a report and for notes on the progress of a run.
inline std::ostream& current_message_stream() {
    return global_errors.message_stream();
}

/// Writes a notice that both the reader of the results and the reader of the log must see.
inline void notify(std::ostream& results, std::string_view notice) {
    results << notice;
    current_message_stream() << notice;
}

/// Reports the message and gives false, for an operation that fails to return.
inline bool refuse(std::string_view reporter, Message message, Severity severity = Severity::error) {
    global_errors.report(severity, reporter, message);
    return false;
}

/// While it lives, the log's lines go to another stream, and the second log's to `second_log` if not null.
class MessageRedirection {
public:
    explicit MessageRedirection(std::ostream& messages, std::ostream* second_log = nullptr);
    ~MessageRedirection();
    MessageRedirection(const MessageRedirection&) = delete;
    MessageRedirection& operator=(const MessageRedirection&) = delete;

private:
    std::ostream* previous_messages_;
    std::ostream* previous_second_log_;
};

}  // namespace korv
