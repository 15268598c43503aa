#include "translate/translator.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "core/clock.hpp"
#include "core/errors.hpp"
#include "core/files.hpp"
#include "core/text.hpp"
#include "format/cleaner.hpp"
#include "format/key_values.hpp"
#include "format/keyword_reader.hpp"
#include "format/project_reader.hpp"
#include "run/task_checks.hpp"
#include "run/within_samples.hpp"
#include "translate/foreign_text.hpp"
#include "translate/formats.hpp"

namespace korv {
namespace {

constexpr auto intermediate_name = "dum_kvl.kvp";

struct ForeignFormat {
    FileFormat code;
    std::string_view name;
    bool (*read)(const Import&);
    bool (*write)(const Export&);
};

constexpr std::array foreign_formats{
    ForeignFormat{FileFormat::genepop, "GenePop", read_genepop, write_genepop},
    ForeignFormat{FileFormat::phylip, "Phylip", read_phylip, write_phylip},
    ForeignFormat{FileFormat::mega, "Mega", read_mega, write_mega},
    ForeignFormat{FileFormat::biosys, "Biosys", read_biosys, write_biosys},
    ForeignFormat{FileFormat::tavernix, "Tavernix", read_tavernix, write_tavernix},
};

const ForeignFormat& foreign_format(FileFormat code) {
    return *std::ranges::find(foreign_formats, code, &ForeignFormat::code);
}

void write_header(std::ostream& out, std::string_view input_file, std::string_view format_name) {
    out << "#File created by Korvanel translator on " << local_time("%d/%m/%y at %H:%M:%S)")
        << "\n#The input file was \"" << input_file << "\"  with format \"" << format_name << "\" \n\n";
}

/// Whatever a reader could take for the name of an EXTERN file: the next quoted text of the line, or the next
/// word, which may stand on a later line. A name too many does no harm.
std::vector<std::string_view> extern_names(std::string_view text) {
    constexpr std::string_view keyword = "EXTERN";
    const std::string upper = to_upper(text);
    std::vector<std::string_view> names;
    for (auto at = upper.find(keyword); at != upper.npos; at = upper.find(keyword, at + 1)) {
        std::string_view rest = text.substr(at + keyword.size());
        if (at > 0 && text[at - 1] == '"' && rest.starts_with('"')) rest.remove_prefix(1);
        rest = columns(rest, rest.find_first_not_of(" \n"));
        names.push_back(quoted_text(before(rest, '\n')).text);
        names.push_back(rest.substr(0, rest.find_first_of(" \n}/")));
    }
    return names;
}

/// Gives the alleles their codes, and checks the data as a run would. The settings select no analysis.
bool prepare(Project& project) {
    const bool genotypic = project.profile.GenotypicData;
    if (genotypic) project.profile.GameticPhase = false;
    Document discarded;
    if (!make_run_possible(project, discarded)) {
        current_message_stream() << "\t\tTranslator is unable to use the data of the Korvanel File\n";
        return false;
    }
    if (genotypic) compute_within(project, discarded);
    return true;
}

class Translator {
public:
    Translator(const TranslationRequest& request, Project& project)
        : request_(request), project_(project), intermediate_path_(request.core_folder + intermediate_name) {}

    /// The intermediate project stays in a working folder that is not the current one.
    ~Translator() {
        project_.clean_up();
        if (intermediate_written_ && FileSet::same_file(intermediate_path_, intermediate_name))
            delete_file_if_exists(intermediate_path_);
    }

    bool run() {
        log_ << "\tReading  " << request_.input_file << " ...";
        const bool imported = import_file();
        log_ << (imported ? "\tdone.\n" : "\tfailed.\n");
        if (!intermediate_written_) return false;

        const bool usable = imported && read_project() && prepare(project_);
        const bool exported = export_file(usable);
        log_ << "    Writing  " << request_.output_file << (exported ? "... done.\n" : "... failed.\n");
        return exported;
    }

private:
    bool import_file() {
        const std::optional<std::string> input = read_file(request_.input_file);
        if (!input) {
            log_ << "\n\t\tTranslator is unable to open " << request_.input_file << '\n';
            return false;
        }
        files_in_use_.add(request_.input_file);
        files_in_use_.add(global_errors.log_name());
        bool complete = true;
        if (request_.input_format == FileFormat::korvanel) {
            clean_project(*input);
        } else {
            complete = convert(*input);
        }
        if (!claim_file(intermediate_path_) || !claim_file(request_.output_file)) return false;
        intermediate_written_ = write_file(intermediate_path_, intermediate_);
        return complete && intermediate_written_;
    }

    bool convert(std::string_view input) {
        const ForeignFormat& format = foreign_format(request_.input_format);
        std::ostringstream out;
        out.exceptions(std::ios::badbit);  // exhausted memory must not pass for the end of the data
        write_header(out, request_.input_file, format.name);
        const bool complete = format.read({input, request_, files_in_use_, out});
        intermediate_ = std::move(out).str();
        text_.emplace(intermediate_, request_.output_file);
        return complete;
    }

    void clean_project(std::string_view input) {
        text_.emplace(input, request_.input_file);
        intermediate_ = text_->text();
        if (!cleaner().clean_files(*text_))
            log_ << "\nAn error has occurred while cleaning-up the project...\n"
                 << request_.input_file << "\n\n";
        for (const std::string_view name : extern_names(intermediate_))
            files_in_use_.add(text_->resolve_path(name));
    }

    /// Takes a path for writing, unless the translation reads or writes that file already.
    bool claim_file(const std::string& path) {
        if (files_in_use_.holds(path)) {
            log_ << "\n\t\tTranslator will not overwrite " << path << ", which this translation uses\n";
            return false;
        }
        files_in_use_.add(path);
        return true;
    }

    bool read_project() {
        if (open_project(project_, *text_) != OpenOutcome::failed) return true;
        log_ << "\t\tTranslator is unable to open the Korvanel File\n";
        return false;
    }

    /// The reader of a run is stricter than the keyword reader: it refuses a count such as "2x".
    bool suits_a_run() {
        std::ostringstream messages;
        {
            const MessageRedirection only_if_failed(messages);
            if (newOpen(project_, *text_)) return true;
        }
        log_ << messages.str() << "\t\tTranslator is unable to open the Korvanel File\n";
        return false;
    }

    /// Nothing is written until the translation has succeeded, so that a failure leaves the user's files as
    /// they were.
    bool export_file(bool usable) {
        if (!usable) return false;
        StagedFile out(request_.output_file);
        std::deque<StagedFile> further_files;
        if (request_.output_format == FileFormat::korvanel) {
            if (!suits_a_run()) return false;
            out << intermediate_ << '\n';
        } else if (!foreign_format(request_.output_format)
                        .write({project_, files_in_use_, out, further_files})) {
            return false;
        }
        return put_in_place(out, further_files);
    }

    /// The output comes last, so that it appears only with all that it needs.
    static bool put_in_place(StagedFile& out, std::deque<StagedFile>& further_files) {
        return std::ranges::all_of(further_files, &StagedFile::stage) && out.stage() &&
               std::ranges::all_of(further_files, &StagedFile::commit) && out.commit();
    }

    const TranslationRequest& request_;
    Project& project_;
    std::ostream& log_ = current_message_stream();
    FileSet files_in_use_;
    std::string intermediate_path_;
    std::string intermediate_;
    bool intermediate_written_ = false;
    /// The intermediate project, cleaned. It bears the path of the user's project, which locates EXTERN
    /// files.
    std::optional<ProjectText> text_;
};

}  // namespace

bool translate(const TranslationRequest& request, Project& project) {
    return Translator(request, project).run();
}

}  // namespace korv
