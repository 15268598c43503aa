#include "run/within_samples.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/files.hpp"
#include "core/progress.hpp"
#include "run/phase_files.hpp"
#include "samples/test_methods.hpp"
#include "summary/summary.hpp"

namespace korv {

void compute_within(Project& project, Document& document) {
    settings& options = project.calc_settings;
    // The table of an earlier run must not pass for this one's if no sample comes to write it.
    if (options.has(Task::linkage_disequilibrium) && is_readable(options.ld_table_file_name())) {
        write_file(options.ld_table_file_name(), "");
    }
    std::vector<std::optional<PhaseEstimate>> phases;
    for (Population& sample : project.samples) {
        const Stopwatch stopwatch;
        current_message_stream() << "\nPopulation '" << sample.name << "' : \n";
        auto estimate = test_methods(sample, options, document);
        if (options.GibbsOutputGamPhase) phases.push_back(std::move(estimate));
        current_message_stream() << "done in " << stopwatch.milliseconds() << " ms\n";
    }
    if (options.GibbsOutputGamPhase) write_phase_files(project, phases);
    print_summary(project.samples, options, document);
}

}  // namespace korv
