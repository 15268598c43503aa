#include "format/keyword_structure.hpp"

#include <utility>

#include "core/files.hpp"
#include "format/keyword_profile.hpp"

namespace korv {

namespace {

constexpr auto read_reporter = "Structure::read_id_content()";

/// The grammar of the subsection. What becomes of its values is left to the derived classes.
class StructureKeys {
public:
    /// The names and messages under which faults are logged.
    struct Reports {
        std::string loop;
        std::string key;
        std::string group_count;
        Message bad_name;
        Message bad_label;
    };

    StructureKeys(KeywordLexer& lexer, ProfileSettings profile, Reports reports)
        : lexer_(lexer), profile_(std::move(profile)), reports_(std::move(reports)) {}
    virtual ~StructureKeys() = default;

    bool read() {
        while (const auto key = lexer_.get_keyword()) {
            if (!find_keyword(*key)) return refuse(reports_.loop, Message::invalid_structure_keyword);
            if (!read_id_content(*key))
                return refuse(reports_.loop + " (\"" + *key + "\")", Message::invalid_keyword_value);
        }
        return groups_read_ == declared_groups_ ||
               refuse(reports_.group_count, Message::invalid_nb_groups_value);
    }

protected:
    virtual bool take_name(std::string_view name) = 0;
    virtual void take_group_count(int count, bool in_range) = 0;
    virtual bool take_surplus_group() = 0;
    virtual void begin_group() = 0;
    virtual bool take_member(std::string_view name) = 0;
    virtual void end_group() {}

    bool fail(Message message) const { return refuse(reports_.key, message); }

    KeywordLexer& lexer_;
    int declared_groups_ = 0;

private:
    bool read_id_content(std::string_view key) {
        if (key == "structurename") {
            const auto name = lexer_.get_qstring();
            return name ? take_name(*name) : refuse(read_reporter, reports_.bad_name);
        }
        if (key == "nbgroups") return read_group_count();
        if (key == "distmatlabel") return lexer_.get_qstring() || fail(reports_.bad_label);
        if (key == "group") return read_group();
        return read_profile_id_content(profile_, lexer_, key) || fail(Message::invalid_structure_keyword);
    }

    bool read_group_count() {
        constexpr int most_groups = 1000;
        const std::optional<int> count = lexer_.read_integer();
        if (!count || (groups_read_ > 0 && count != declared_groups_))
            return fail(Message::invalid_nb_groups_value);
        const bool in_range = *count >= 0 && *count <= most_groups;
        if (!in_range) fail(Message::invalid_nb_groups_value);
        take_group_count(*count, in_range);
        return true;
    }

    bool read_group() {
        if (declared_groups_ == 0) return fail(Message::unknown_number_of_groups);
        if (groups_read_ >= declared_groups_) return take_surplus_group();
        const std::string reporter = reports_.key + " (group#" + std::to_string(groups_read_ + 1) + ')';
        begin_group();
        lexer_.read_until('{');
        if (lexer_.at_end()) return refuse(reporter, Message::missing_group_opening_brace);
        while (const auto name = lexer_.get_qstring()) {
            if (!take_member(*name)) return false;
        }
        lexer_.skip_punctuation("}");
        if (!lexer_.accept('}')) return refuse(reporter, Message::missing_group_closing_brace);
        end_group();
        ++groups_read_;
        return true;
    }

    ProfileSettings profile_;  // takes the [Profile] keys of the subsection, which change nothing
    Reports reports_;
    int groups_read_ = 0;
};

class StructureBuilder : public StructureKeys {
public:
    StructureBuilder(Project& project, KeywordLexer& lexer, const ProjectText& file)
        : StructureKeys(lexer, project.profile,
                        {"Structure::open()", read_reporter, "Structure::open()",
                         Message::invalid_structure_name, Message::invalid_dist_mat_label}),
          project_(project),
          file_(file) {}

private:
    bool take_name(std::string_view name) override {
        const auto file_name = name == "EXTERN" ? lexer_.get_file_name() : std::nullopt;
        project_.structure.StructureName = file_name.value_or(name);
        if (!file_name) return true;
        // The file must exist, but the groups are still those of the project file.
        if (!is_readable(file_.resolve_path(*file_name))) return fail(Message::cannot_open_structure_file);
        current_message_stream() << "\t\tMust read External AMOVA Group file...\n";
        return true;
    }

    void take_group_count(int count, bool in_range) override {
        if (in_range) declared_groups_ = count;
    }

    bool take_surplus_group() override { return fail(Message::too_many_groups); }

    void begin_group() override { project_.structure.Groups.emplace_back(); }

    bool take_member(std::string_view name) override {
        Population* const sample = project_.samples.find(name);
        if (!sample)
            return refuse(read_reporter + (" (\"" + std::string(name)) + "\")", Message::unknown_sample_name);
        project_.structure.Groups.back().push_back(sample);
        return true;
    }

    Project& project_;
    const ProjectText& file_;
};

class StructureLister : public StructureKeys {
public:
    StructureLister(KeywordLexer& lexer, const ProfileSettings& profile, std::ostream& out)
        : StructureKeys(lexer, profile,
                        {"Structure::explore(ifstream& ifs)", "Structure::explore_content()",
                         "Structure::explore_content()", Message::invalid_structure_name_value,
                         Message::invalid_dist_mat_label_value}),
          out_(out) {}

private:
    bool take_name(std::string_view) override { return true; }

    void take_group_count(int count, bool in_range) override {
        declared_groups_ = count;
        if (in_range) out_ << count << '\n';
    }

    /// Its brace, left unread, ends the subsection.
    bool take_surplus_group() override { return true; }

    void begin_group() override { out_ << "{\n"; }

    bool take_member(std::string_view name) override {
        out_ << name << '\n';
        return true;
    }

    void end_group() override { out_ << "}\n"; }

    std::ostream& out_;
};

}  // namespace

bool open_structure(Project& project, KeywordLexer& lexer, const ProjectText& file) {
    project.structure = {};
    return StructureBuilder(project, lexer, file).read();
}

bool explore_structure(KeywordLexer& lexer, const ProfileSettings& profile, std::ostream& out) {
    return StructureLister(lexer, profile, out).read();
}

}  // namespace korv
