#include "translate/biosys_descriptor.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "core/conversions.hpp"
#include "core/text.hpp"

namespace korv {
namespace {

/// Walks through a descriptor, and remembers whether all that was required was there.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest_(text) {}

    bool valid() const { return valid_; }

    bool pass(std::string_view text) {
        const bool present = rest_.starts_with(text);
        if (present) rest_.remove_prefix(text.size());
        return present;
    }

    void require(std::string_view text) { valid_ &= pass(text); }

    /// The number before `end`, which is passed too.
    int number(char end) {
        const int value = string_to_int(before(rest_, end));
        valid_ &= contains(rest_, end) && value >= 0;
        rest_ = after(rest_, end);
        return value;
    }

private:
    std::string_view rest_;
    bool valid_ = true;
};

BiosysDescriptor::Line parse_line_group(Scanner& scanner, BiosysKind kind) {
    BiosysDescriptor::Line line{};
    line.groups = scanner.number('(');
    line.skip = scanner.number('X');
    scanner.pass(",");
    line.first_width = scanner.number(',');
    line.second_width = scanner.number(kind == BiosysKind::individuals ? ')' : ',');
    if (kind == BiosysKind::individuals) return line;
    scanner.require("1X,");
    line.count_width = scanner.number(kind == BiosysKind::counts ? ')' : '.');
    if (kind == BiosysKind::frequencies) scanner.number(')');
    return line;
}

struct CommentWords {
    std::string_view length;
    std::string_view then;
    std::string_view loci;
    std::string_view compatible;
    std::string_view incompatible;
};

constexpr std::array<CommentWords, 3> comment_words{{
    {"length", "followed by", "There are",
     "The given number of loci is compatible with the actual number of loci",
     "!!!#The given number of loci is not compatible with the actual number of loci!!!"},
    {"length", "then", "We have", "Nb of Loci is compatible", "!!!!Nb of Loci is not compatible!!!"},
    {"lenght", "then", "We have", "Nb of Loci are compatible", "!!!!Nb of Loci are not compatible!!!"},
}};

}  // namespace

std::int64_t BiosysDescriptor::total_groups() const {
    std::int64_t total = 0;
    for (const Line& line : lines) total += line.groups;
    return total;
}

std::optional<BiosysDescriptor> parse_descriptor(std::string_view text, BiosysKind kind) {
    constexpr int most_lines = 9;
    const std::string compact = remove_blanks(text);
    const auto num_lines = std::ranges::count(compact, '/') + 1;
    Scanner scanner(compact);
    BiosysDescriptor descriptor;
    scanner.pass("(");
    if (kind == BiosysKind::individuals) {
        scanner.require("A");
        descriptor.name_width = scanner.number(',');
    }
    descriptor.leading_blanks = scanner.number('X');
    scanner.pass(",");
    do {
        descriptor.lines.push_back(parse_line_group(scanner, kind));
    } while (scanner.pass("/"));
    if (!scanner.valid() || num_lines > most_lines || std::ssize(descriptor.lines) != num_lines) return {};
    return descriptor;
}

void write_descriptor_comments(std::ostream& out, const BiosysDescriptor& descriptor, BiosysKind kind,
                               int num_loci) {
    const CommentWords& words = comment_words[static_cast<int>(kind) - 1];
    out << "#Number of lines=" << descriptor.lines.size() << "\n#Name field has " << words.length << ' '
        << descriptor.name_width << ' ' << words.then << ' ' << descriptor.leading_blanks << " blanks\n#"
        << words.loci << ' ' << num_loci << " loci, \n";
    int number = 0;
    for (const BiosysDescriptor::Line& line : descriptor.lines) {
        out << "#\tformat of line number " << number++ << " : " << line.groups << " loci, (" << line.skip
            << "X, A" << line.first_width << ", A" << line.second_width;
        if (kind != BiosysKind::individuals) out << ", 1X, I" << line.count_width;
        out << ")\n";
    }
    out << '#' << (descriptor.total_groups() == num_loci ? words.compatible : words.incompatible) << '\n';
}

}  // namespace korv
