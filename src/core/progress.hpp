#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace korv {

/// The console line that tells how far a run is: "42% : Computing ...".
class ProgressLine {
public:
    bool silent_mode = false;

    /// The estimated and the finished steps of the run. Without an estimate no percentage is shown.
    double total_work = 0.0;
    double work_done = 0.0;

    /// Prints the line for this step of the run, unless it would repeat the last one.
    void print_progress(std::string_view message);

    /// Counts finished steps, and prints the last message again when the percentage has moved.
    void advance(double steps);

private:
    static constexpr int no_percentage = -1;

    int percentage() const;
    void print();

    std::string message_;
    int printed_percentage_ = no_percentage;
};

inline ProgressLine progress;

// What the long loops count for each of their rounds. The run's estimate of its work uses the same weights.
constexpr double work_per_chain_step = 0.001;
constexpr double work_per_em_start = 100.0;
constexpr double work_per_scan_simulation = 10.0;
constexpr int permutations_per_work_unit = 100;

/// Measures the time since its construction.
class Stopwatch {
public:
    long long milliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point start_ = Clock::now();
};

}  // namespace korv
