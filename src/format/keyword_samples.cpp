#include "format/keyword_samples.hpp"

#include <utility>

#include "core/text.hpp"
#include "core/timed_step.hpp"
#include "format/keyword_profile.hpp"
#include "format/keyword_sample_data.hpp"

namespace korv {

namespace {

constexpr auto reporter = "Samples::Read()";

class SampleKeys {
public:
    SampleKeys(Project& project, KeywordLexer& lexer, const ProjectText& file)
        : project_(project), lexer_(lexer), file_(file), next_profile_(project.profile) {}

    bool read_sample() {
        auto key = lexer_.get_keyword();
        if (key && key != "samplename") return refuse(reporter, Message::samples_must_begin_with_name);
        const auto name = key ? lexer_.get_qstring() : std::nullopt;
        if (!name) return refuse(reporter, Message::invalid_sample_name);
        name_ = *name;
        size_ = 0;
        project_.samples.profile = next_profile_;
        while ((key = lexer_.get_keyword())) {
            if (key == "sampledata") return read_sample_data();
            if (!read_key(*key)) return false;
        }
        return refuse(reporter, Message::unreadable_sample_data);
    }

private:
    bool read_key(std::string_view key) {
        if (key == "samplesize") {
            const std::optional<int> size = lexer_.read_integer();
            if (size >= 0) {
                size_ = *size;
            } else {
                refuse(reporter, Message::invalid_sample_size);
            }
            return size.has_value();
        }
        if (key == "samplelocation") {
            lexer_.read_line();
            return true;
        }
        const KeywordOutcome outcome = read_sample_profile_key(next_profile_, lexer_, key);
        if (outcome == KeywordOutcome::not_mine) return refuse(reporter, Message::invalid_samples_keyword);
        return outcome == KeywordOutcome::read;
    }

    bool read_sample_data() {
        if (!lexer_.skip_space()) return false;
        if (is_alphanumeric(lexer_.peek())) return read_external_data();
        if (!lexer_.accept('{')) return refuse(reporter, Message::missing_hapl_list_braces);
        const LoggedStep step("\tReading " + std::string(name_) + " ... \n");
        if (!read_entries(lexer_, false)) return false;
        step.done() << '\n';
        return true;
    }

    bool read_external_data() {
        if (!lexer_.get_extern()) return refuse(reporter, Message::invalid_hapl_list_keyword);
        const auto name = lexer_.get_file_name();
        if (!name) return refuse(reporter, Message::unreadable_sample_data);
        global_errors.report(Severity::info, reporter, Message::reading_external_sample);
        const auto text = file_.read_external(*name, DataBlock::sample_data);
        if (!text) return refuse(reporter, Message::cannot_open_haplotype_file);
        KeywordLexer entries(*text);
        return read_entries(entries, true);
    }

    bool read_entries(KeywordLexer& entries, bool is_extern) {
        Samples& samples = project_.samples;
        SampleBuilder builder(samples, std::string(name_), samples.size(), size_);
        std::optional<Population> sample =
            samples.profile.GenotypicData
                ? read_genotypic_data(std::move(builder), entries, is_extern)
                : read_gametic_data(std::move(builder), entries, is_extern, project_.haplo_list);
        if (!sample) return refuse(reporter, Message::unreadable_sample_data);
        sample->profile.DataType = next_profile_.DataType;
        add_sample(samples, std::move(*sample), reporter);
        return true;
    }

    Project& project_;
    KeywordLexer& lexer_;
    const ProjectText& file_;
    /// A profile key among a sample's keywords governs the data of the later samples. Only the sample's
    /// class follows it at once.
    ProfileSettings next_profile_;
    std::string_view name_;
    int size_ = 0;
};

}  // namespace

bool Read(Project& project, KeywordLexer& lexer, const ProjectText& file) {
    project.structure = {};
    project.samples = {};
    SampleKeys keys(project, lexer, file);
    while (project.samples.size() < project.profile.NbSamples) {
        if (!keys.read_sample()) return false;
    }
    // The samples beyond NbSamples are left out, but not in silence.
    lexer.skip_space();
    if (to_lower(KeywordLexer(lexer).read_token("=")) == "samplename") {
        global_errors.report(Severity::warning, reporter, Message::invalid_nb_samples);
    }
    return true;
}

}  // namespace korv
