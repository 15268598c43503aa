#include "format/structure_reader.hpp"

#include <optional>
#include <unordered_map>
#include <utility>

#include "core/errors.hpp"
#include "core/text.hpp"
#include "format/key_values.hpp"

namespace korv {

namespace {

constexpr auto reporter = "Structure::NewReadStructure";

class StructureReader {
public:
    StructureReader(Structure& structure, LineSource& source, const Samples& samples, StructureMarks& marks)
        : structure_(structure), source_(source), samples_(samples), marks_(marks) {}

    bool read() {
        structure_ = {};
        while (!ended_ && source_.next() && !source_.has_key("[MANTEL]")) {
            if (!read_key_line()) return false;
        }
        if (structure_.NbGroups() == declared_groups_) return true;
        current_message_stream()
            << "\tInvalid number of groups defined. " << declared_groups_ << "were expected, while "
            << structure_.NbGroups() << " have been found!\n"
            << "\tCheck your [[Structure]] section, for missing group or unquoted sample names\n"
            << "\tAborting reading project.\n";
        return refuse(reporter, Message::invalid_nb_groups_value);
    }

private:
    bool read_key_line() {
        if (source_.has_key("STRUCTURENAME")) return read_name();
        if (source_.has_key("NBGROUPS")) return read_group_count();
        if (source_.has_key("DISTMATLABEL")) {
            current_message_stream()
                << "\tWarning: Keyword \"DistMatLabel\" is obsolete. Skipping keyword.\n";
        } else if (source_.has_key("INDIVIDUALLEVEL")) {
            current_message_stream()
                << "\tWarning: Keyword \"IndividualLevel\" defined on line " << source_.number()
                << " is obsolete. Activation of this option is now made through the interface.\n";
        } else if (source_.has_key("GROUP")) {
            return read_group();
        }
        return true;
    }

    bool read_name() {
        if (!checkForPresenceOfEqualSign(source_, "StructureName")) return true;
        if (source_.is_extern()) {
            global_errors.report(Severity::error, "Structure::NewReadStructure()",
                                 Message::external_structure_unsupported);
            current_message_stream()
                << "\tWarning: External definition of the GENETIC STRUCTURE is not possible anymore.\n"
                << "\tPlease incorporate it into the project. Skipping reading of the Genetic structure.\n";
            ended_ = true;
            return true;
        }
        const QuotedText name = readStringContent(source_, "StructureName");
        if (!name) {
            current_message_stream() << "\tWarning: Bad value assigned to StructureName on line "
                                     << source_.number() << '\n';
            return refuse(reporter, Message::invalid_structure_name, Severity::warning);
        }
        structure_.StructureName = name.text;
        return true;
    }

    bool read_group_count() {
        marks_.NbGroups = true;
        if (!checkForPresenceOfEqualSign(source_, "NbGroups")) return true;
        const std::optional<int> count = read_count(source_, "NbGroups");
        if (!count || (marks_.Group && *count != declared_groups_)) {
            return refuse(reporter, Message::invalid_nb_groups_value, Severity::warning);
        }
        declared_groups_ = *count;
        return true;
    }

    bool read_group() {
        marks_.Group = true;
        if (declared_groups_ == 0) {
            current_message_stream() << "\tError: Unexpected \"Group\" section found on line "
                                     << source_.number()
                                     << ". Expected number of group is zero. Check that \"NbGroups\" has "
                                     << "been previously defined. Aborting reading project.\n";
            return refuse(reporter, Message::unknown_number_of_groups);
        }
        if (structure_.NbGroups() == declared_groups_) {
            global_errors.report(Severity::warning, reporter, Message::too_many_groups);
            ended_ = true;
            return true;
        }
        TGroup group;
        if (checkForPresenceOfEqualSign(source_, "Group") && !read_members(group)) return false;
        if (ended_) return true;
        if (group.empty()) {
            current_message_stream() << "\t\tError while exploring structure of Group # " << group_number()
                                     << ". It does not contain any population sample\n"
                                     << "\t\t\tCheck your [[Structure]] section, for unquoted sample names\n"
                                     << "\t\tAborting reading project.\n";
            return refuse(reporter, Message::empty_group);
        }
        structure_.Groups.push_back(std::move(group));
        return true;
    }

    /// The names between the braces, which may start on the Group line.
    bool read_members(TGroup& group) {
        bool opened = source_.has_key("{");
        if (!place_names(group)) return false;
        while (!source_.has_key("}") && source_.next()) {
            if (source_.has_key("[MANTEL]")) {
                ended_ = true;
                break;
            }
            opened |= source_.has_key("{");
            if (!opened && source_.has_key("}")) {
                current_message_stream() << "\tError: Missing opening brace in Group #"
                                         << structure_.NbGroups() << ". Aborting reading project\n";
                return refuse(reporter, Message::missing_group_opening_brace);
            }
            if (opened && !place_names(group)) return false;
        }
        return true;
    }

    bool place_names(TGroup& group) {
        if (!contains(source_.line(), '"')) return true;
        for (const std::string_view name :
             listed_names(source_.line().substr(source_.unquoted().find('{') + 1))) {
            Population* const sample = samples_.find(name);
            if (!sample) {
                log_sample_fault(name) << " has not been defined in the [Samples] section.\n"
                                       << "\tAborting reading project.\n";
                return refuse(reporter, Message::unknown_sample_name);
            }
            if (const auto [entry, is_new] = group_of_.emplace(sample, group_number()); !is_new) {
                log_sample_fault(name) << " has been alredy included in group #" << entry->second << ".\n"
                                       << "\tAborting reading project.\n";
                return refuse(reporter, Message::sample_twice_in_group);
            }
            group.push_back(sample);
        }
        return true;
    }

    std::ostream& log_sample_fault(std::string_view name) const {
        return current_message_stream() << "\tError: Sample \"" << name << "\" defined in Group #"
                                        << group_number() << " on line " << source_.number();
    }

    /// The number of the group being read, from 1.
    int group_number() const { return structure_.NbGroups() + 1; }

    Structure& structure_;
    LineSource& source_;
    const Samples& samples_;
    StructureMarks& marks_;
    int declared_groups_ = 0;
    bool ended_ = false;
    std::unordered_map<const Population*, int> group_of_;
};

}  // namespace

bool NewReadStructure(Structure& structure, LineSource& source, const Samples& samples,
                      StructureMarks& marks) {
    return StructureReader(structure, source, samples, marks).read();
}

}  // namespace korv
