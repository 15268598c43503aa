#include "core/errors.hpp"

#include <utility>

#include "core/files.hpp"
#include "core/number_format.hpp"

namespace korv {
namespace {

constexpr std::array<std::string_view, 5> severity_labels = {" #[WARNING # ", " #[ERROR # ", " #[MEMORY # ",
                                                             " #[INFO # ", " #[DEBUG # "};

}  // namespace

bool Errors::open_log(const std::string& name) {
    close_log();
    log_name_ = name;
    log_ = std::ofstream(system_path(name), std::ios::binary);
    if (!log_) report_unwritable(name);
    return log_.is_open();
}

bool Errors::close_log() {
    if (!log_.is_open()) return true;
    log_.close();
    const bool written = log_.good();
    if (!written) report_unwritable(log_name_);
    return written;
}

void Errors::report(Severity severity, std::string_view function, Message message) {
    if (substitute_ || log_.is_open()) write_report(severity, function, message);
    if (severity == Severity::memory) throw ExceptionType();
}

void Errors::write_report(Severity severity, std::string_view function, Message message) {
    const bool debug = severity == Severity::debug;
    const std::string_view label = severity_labels[static_cast<int>(severity)];
    const long long number = ++counters_[static_cast<int>(debug ? Severity::error : severity)];

    std::ostream& log = message_stream();
    log << padded(++total_, 4) << label << number << "] ";
    if (debug) {
        log << function << '\n';
        return;
    }
    log << "from function \"" << function << "\" : " << message_text(message) << '\n';
    if (second_log) *second_log << label << number << "] : " << message_text(message) << '\n';
}

void Errors::reset_counters() {
    total_ = 0;
    counters_ = {};
}

MessageRedirection::MessageRedirection(std::ostream& messages, std::ostream* second_log)
    : previous_messages_(std::exchange(global_errors.substitute_, &messages)),
      previous_second_log_(std::exchange(global_errors.second_log, second_log)) {}

MessageRedirection::~MessageRedirection() {
    global_errors.substitute_ = previous_messages_;
    global_errors.second_log = previous_second_log_;
}

}  // namespace korv
