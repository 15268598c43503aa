#include "stats/shared_haplotypes.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.hpp"

namespace korv {
namespace {

bool identical(const HaploDef& a, const HaploDef& b, const DistMat& distances) {
    return distances.distance(a.id, b.id) == 0.0;
}

/// The haplotypes that are identical to the first of them, its seed, and to no earlier seed.
struct HaplotypeClass {
    std::vector<const HaploDef*> members;
    std::vector<double> by_sample;  // first the copies, later their frequencies
};

std::vector<HaplotypeClass> find_classes(const Haplo_DB& haplotypes, const DistMat& distances) {
    std::vector<HaplotypeClass> classes;
    for (const HaploDef& haplotype : haplotypes) {
        const auto home = std::ranges::find_if(classes, [&](const HaplotypeClass& candidate) {
            return identical(*candidate.members[0], haplotype, distances);
        });
        (home == classes.end() ? classes.emplace_back() : *home).members.push_back(&haplotype);
    }
    return classes;
}

/// Missing data can make a haplotype identical to two seeds; its copies then count in both classes.
void count_copies(std::vector<HaplotypeClass>& classes, const Samples& samples, const DistMat& distances) {
    for (HaplotypeClass& row : classes) {
        for (const Population& sample : samples) {
            double& copies = row.by_sample.emplace_back(0.0);
            for (const auto& [haplodef, count] : sample.haplotype_list) {
                if (identical(*row.members[0], *haplodef, distances)) copies += count;
            }
        }
    }
}

void make_relative(std::vector<HaplotypeClass>& classes, int samples) {
    for (int sample = 0; sample < samples; ++sample) {
        double total = 0.0;
        for (const HaplotypeClass& row : classes) total += row.by_sample[sample];
        if (total <= 0.0) continue;
        for (HaplotypeClass& row : classes) row.by_sample[sample] /= total;
    }
}

void print_class_list(const std::vector<HaplotypeClass>& classes, Document& out) {
    out << "\nHaplotype list\n==============\n"
        << "Haplotype id" << blanks(18) << "Haplotype definition\n"
        << "------------" << blanks(18) << "--------------------\n";
    for (const HaplotypeClass& row : classes) {
        for (const HaploDef* member : row.members) {
            out << "   ";
            if (member == row.members.back()) {
                out << escaped_left(member->name, 26) << ' ' << escaped(member->definition) << '\n';
            } else {
                out << escaped(member->name) << '\n';
            }
        }
    }
    out << "\n\n";
}

/// The layout of the two tables of classes by samples.
class FrequencyTable {
public:
    FrequencyTable(const Samples& samples, const Haplo_DB& haplotypes) : samples_(samples) {
        for (const Population& sample : samples) {
            column_width_ = std::max(column_width_, static_cast<int>(sample.name.size()) + column_margin);
        }
        for (const HaploDef& haplotype : haplotypes) {
            name_width_ = std::max(name_width_, static_cast<int>(haplotype.name.size()));
        }
    }

    std::int64_t width() const {
        return std::int64_t{column_width_} * samples_.size() + name_width_ + name_margin;
    }

    /// Without a precision, the values keep the stream's.
    void print(const std::vector<HaplotypeClass>& classes, std::optional<int> precision,
               Document& out) const {
        out << padded("Haplotype:", name_width_ + name_margin);
        for (const Population& sample : samples_) out << escaped(sample.name, column_width_);
        out << '\n' << blanks(name_width_ + name_margin);
        for (const Population& sample : samples_) {
            out << padded('(' + std::to_string(static_cast<int>(sample.sample_size)) + ')', column_width_);
        }
        out << '\n' << rule('-', width()) << '\n';
        for (const HaplotypeClass& row : classes) {
            for (const HaploDef* member : row.members) {
                out << escaped(member->name, name_width_) << blanks(name_margin);
                if (member != row.members.back()) out << '\n';
            }
            for (const double value : row.by_sample)
                out << current(value, column_width_ - 3, precision) << "   ";
            out << '\n' << blanks(width()) << '\n';
        }
    }

private:
    static constexpr int column_margin = 5;
    static constexpr int name_margin = 10;

    const Samples& samples_;
    int column_width_ = column_margin;
    int name_width_ = 0;
};

void merge_entries(TPHaploList& entries, const DistMat& distances, std::span<const int> classes) {
    for (auto kept = entries.begin(); kept != entries.end(); ++kept) {
        for (auto other = kept + 1; other != entries.end(); ++other) {
            if (classes[kept->haplodef->id] != classes[other->haplodef->id]) continue;
            if (!identical(*kept->haplodef, *other->haplodef, distances)) continue;
            const int copies = std::exchange(other->count, 0);
            kept->count += copies;
            kept->haplodef->count += copies;
            other->haplodef->count -= copies;
        }
    }
    std::erase_if(entries, [](const PHaploDef& entry) { return entry.count == 0; });
}

}  // namespace

void print_shared_haplotypes(const Population& first, const Population& second, const DistMat& distances,
                             Document& out) {
    bool heading_written = false;
    for (std::size_t i = 0; i < first.haplotype_list.size(); ++i) {
        const HaploDef& a = *first.haplotype_list[i].haplodef;
        for (const PHaploDef& b : std::span(second.haplotype_list).subspan(&first == &second ? i + 1 : 0)) {
            if (!identical(a, *b.haplodef, distances)) continue;
            if (!std::exchange(heading_written, true)) {
                out << "\n   Haplotypes shared between \"" << escaped(first.name) << "\" and \""
                    << escaped(second.name) << "\":\n\n";
            }
            out << "\t\t" << escaped(a.name) << " = " << escaped(b.haplodef->name) << '\n';
        }
    }
}

void print_out_haplo_cl(const Samples& samples, const Haplo_DB& haplotypes, const DistMat& distances,
                        Document& out) {
    if (!distances.uniform && distances.dim() != haplotypes.size()) {
        global_errors.report(Severity::error, " Samples::print_out_haplo_cl()",
                             Message::haplotypes_incompatible_with_matrix);
        return;
    }
    std::vector<HaplotypeClass> classes = find_classes(haplotypes, distances);
    count_copies(classes, samples, distances);
    out << std::right << "\n\nHaplotype frequency distribution among the samples:\n"
        << rule('=', 51) << "\n\n";
    print_class_list(classes, out);

    const FrequencyTable table(samples, haplotypes);
    out << "\nHaplotype frequencies in populations\n" << rule('=', 36) << "\n\n";
    {
        const Section section(out, {"absHapFreq", "samp", "whatever"});
        out << rule('-', table.width()) << '\n';
        table.print(classes, std::nullopt, out);
    }
    make_relative(classes, samples.size());
    out << "\n\nRelative frequencies:\n\n";
    const Section section(out, {"relHapFreq", "samp", "whatever"});
    table.print(classes, 3, out);
}

void merge_redond_haplodefs(Samples& samples, const DistMat& distances, std::span<const int> classes) {
    for (Population& sample : samples) {
        sample.num_defined_haplotypes = static_cast<int>(sample.haplotype_list.size());
        merge_entries(sample.haplotype_list, distances, classes);
        sample.num_haplotypes = static_cast<int>(sample.haplotype_list.size());
    }
}

}  // namespace korv
