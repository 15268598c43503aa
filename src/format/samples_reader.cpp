#include "format/samples_reader.hpp"

#include <optional>
#include <string>
#include <utility>

#include "core/errors.hpp"
#include "core/timed_step.hpp"
#include "format/key_values.hpp"
#include "format/sample_data_reader.hpp"

namespace korv {

namespace {

constexpr auto reporter = "Samples::NewRead()";

class SamplesReader {
public:
    SamplesReader(Project& project, LineSource& source, const ProjectText& file, SamplesMarks& marks)
        : project_(project), source_(source), file_(file), marks_(marks) {}

    bool read() {
        Samples& samples = project_.samples;
        samples.profile = project_.profile;
        int& declared = samples.profile.NbSamples;
        while (source_.next()) {
            if (source_.has_key("[STRUCTURE]") || source_.has_key("[MANTEL]")) {
                if (names_read_ != declared)
                    warn_of_count() << declared << " are defined in the [[Profile]] section\n\n";
                return true;
            }
            if (!read_key_line()) return false;
        }
        if (names_read_ != declared) {
            warn_of_count() << '\n'
                            << declared
                            << " are defined in the [[Profile]] section. Adjusting no. of samples...\n\n";
            declared = names_read_;
        }
        return true;
    }

private:
    std::ostream& warn_of_count() const {
        global_errors.report(Severity::warning, reporter, Message::invalid_nb_samples);
        return current_message_stream()
               << "Warning: " << names_read_ << " samples are actually listed in project file, while ";
    }

    bool read_key_line() {
        if (source_.has_key("SAMPLENAME")) return read_name();
        if (source_.has_key("SAMPLESIZE")) return read_size();
        if (source_.has_key("SAMPLEDATA")) return read_sample();
        return true;
    }

    bool read_name() {
        if (!checkForPresenceOfEqualSign(source_, "SampleName")) return true;
        const QuotedText name = readStringContent(source_, "SampleName");
        if (!name) return refuse(reporter, Message::invalid_sample_name, Severity::warning);
        pending_name_ = name.text;
        ++names_read_;
        return true;
    }

    bool read_size() {
        marks_.SampleSize = true;
        if (!checkForPresenceOfEqualSign(source_, "SampleSize")) return true;
        const std::optional<int> size = read_count(source_, "SampleSize");
        if (!size) return refuse(reporter, Message::invalid_sample_size, Severity::warning);
        size_ = *size;
        return true;
    }

    bool read_sample() {
        if (!pending_name_) {
            global_errors.report(Severity::warning, reporter, Message::sample_name_not_found);
            current_message_stream()
                << "Warning: Keyword \"SampleName\" not found while data is defined for population #"
                << names_read_ + 1 << '\n';
            return false;
        }
        marks_.SampleData = true;
        std::optional<Population> sample =
            source_.is_extern() ? read_external_data() : read_data(source_, false);
        if (!sample) return refuse(reporter, Message::unreadable_sample_data);
        add_sample(project_.samples, std::move(*sample), reporter);
        pending_name_.reset();
        return true;
    }

    /// A file that cannot be opened gives an empty sample, which the checks before the run refuse.
    std::optional<Population> read_external_data() {
        global_errors.report(Severity::info, reporter, Message::reading_external_sample);
        const QuotedText name = readStringContent(source_, "Extern sample data");
        if (!name) return {};
        const std::optional<std::string> text = file_.read_external(name.text, DataBlock::sample_data);
        if (text) {
            current_message_stream() << "\tReading sample data for population \"" << *pending_name_
                                     << "\" in external file\"" << name.text << "\"\n";
        } else {
            current_message_stream() << "\tWarning: External file \"" << name.text << "\" listed on line "
                                     << source_.number() << " cannot be open. Check that it exists...\n\n";
        }
        LineSource lines(text ? std::string_view(*text) : "");
        return read_data(lines, true);
    }

    std::optional<Population> read_data(LineSource& lines, bool is_extern) {
        const LoggedStep step("\tReading " + *pending_name_ + " ... \n");
        SampleBuilder builder(project_.samples, *pending_name_, names_read_ - 1, size_);
        std::optional<Population> sample =
            project_.profile.GenotypicData
                ? New_read_genotypic_data(std::move(builder), lines, is_extern)
                : New_read_gametic_data(std::move(builder), lines, is_extern, project_.haplo_list);
        if (sample) step.done() << '\n';
        return sample;
    }

    Project& project_;
    LineSource& source_;
    const ProjectText& file_;
    SamplesMarks& marks_;
    int names_read_ = 0;
    std::optional<std::string> pending_name_;
    int size_ = 0;  // holds for every later sample that gives none
};

}  // namespace

bool NewRead(Project& project, LineSource& source, const ProjectText& file, SamplesMarks& marks) {
    return SamplesReader(project, source, file, marks).read();
}

}  // namespace korv
