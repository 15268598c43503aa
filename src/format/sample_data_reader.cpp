#include "format/sample_data_reader.hpp"

#include <string>
#include <utility>

#include "core/errors.hpp"
#include "core/text.hpp"

namespace korv {

namespace {

/// The frame that the haplotypic and the genotypic block share.
class BlockReader {
public:
    BlockReader(SampleBuilder sample, LineSource& source, std::string_view reporter)
        : sample_(std::move(sample)), source_(source), reporter_(reporter) {}

    template <class ReadEntry>
    std::optional<Population> read(bool is_extern, ReadEntry read_entry) {
        while (!closed_ && source_.next()) {
            if (!take_line()) return {};
            const std::string_view id = pop_field(rest_);
            if (!id.empty() && !read_entry(id)) return {};
        }
        if (!closed_ && !is_extern) {
            current_message_stream() << "\tMissing closing brace for sample \"" << sample_.name()
                                     << "\", aborting reading procedure\n";
            fail(Message::missing_sample_data_closing_brace);
            return {};
        }
        return sample_.finish(reporter_);
    }

    bool read_haplotype(std::string_view id, Haplo_DB& haplotypes) {
        HaploDef* const known = haplotypes.find(id);
        HaploDef& haplotype = known ? *known : haplotypes.add(std::string(id));
        if (rest_.empty()) {
            current_message_stream() << "\tUnable to read haplotype \"" << id << "\" frequency on line "
                                     << source_.number() << ", aborting reading procedure\n";
            return fail(Message::unreadable_haplotype_frequency);
        }
        const auto count = read_frequency("haplotype", "file");
        if (!count) return fail(Message::unreadable_haplotype_frequency);
        if (sample_.profile().DataType != DataType::frequency) {
            if (rest_.empty() && !known) {
                current_message_stream() << "\tHaplotype \"" << id << "\" listed on line " << source_.number()
                                         << " is undefined. Aborting reading project.\n";
                return fail(Message::unreadable_sample_data);
            }
            if (!(haplotype.definition.empty() ? define(haplotype) : check_repeated(haplotype))) return false;
        }
        sample_.add_haplotype(haplotype, *count);
        return true;
    }

    bool read_individual(std::string_view id) {
        if (rest_.empty()) {
            current_message_stream() << "\tUnable to read genotype ID on line " << source_.number()
                                     << ", aborting reading procedure\n";
            return false;
        }
        const auto count = read_frequency("genotype", "project");
        if (!count) return fail(Message::unreadable_genotype_frequency);
        if (rest_.empty()) {
            current_message_stream() << "\tUnable to read genotype \"" << id << "\" definition on line "
                                     << source_.number() << ". Aborting reading project\n";
            return fail(Message::unreadable_genotype_frequency);
        }
        const bool blank_line_after_fault = sample_.profile().LocusSeparator != no_separator;
        auto first = read_alleles("genotype", id, blank_line_after_fault);
        if (!first) return false;

        source_.next();
        if (trim(source_.line()).starts_with('}')) {
            closed_ = true;  // half an individual is dropped
            return true;
        }
        if (!take_line()) return false;
        auto second = read_alleles("genotype", id);
        if (!second) return false;
        sample_.add_phenotype(std::string(id), *count, std::move(*first), std::move(*second));
        return true;
    }

private:
    bool fail(Message message) const { return refuse(reporter_, message); }

    /// Takes the current line up to its closing brace; fails when it belongs to what follows the block.
    bool take_line() {
        const std::size_t brace = source_.line().find('}');
        closed_ |= brace != std::string_view::npos;
        rest_ = trim(source_.line().substr(0, brace));
        if (!mentions(rest_, "SAMPLENAME") && !mentions(rest_, "[STRUCTURE]") &&
            !mentions(rest_, "[MANTEL]")) {
            return true;
        }
        current_message_stream() << "\tMissing closing brace for sample \"" << sample_.name()
                                 << "\". New section found on line " << source_.number()
                                 << " before finding closing brace.  Aborting reading procedure\n";
        return fail(Message::missing_sample_data_closing_brace);
    }

    std::optional<SampleBuilder::Count> read_frequency(std::string_view kind, std::string_view given_up) {
        const std::string_view text = pop_field(rest_);
        const auto count = sample_.parse_count(text);
        if (!count) {
            current_message_stream() << "\tProblem reading " << kind << " frequency (\"" << text
                                     << "\") on line " << source_.number() << " . Aborting reading "
                                     << given_up << '\n';
        }
        return count;
    }

    /// The rest of the line as a data text, which must have as many loci as the block's first.
    std::optional<std::string> read_alleles(std::string_view kind, std::string_view id,
                                            bool blank_line_after_fault = false) {
        const char separator = sample_.profile().LocusSeparator;
        std::string text = allele_text(rest_, separator);
        const int loci = count_loci(text, separator);
        if (!block_loci_) block_loci_ = loci;
        if (loci == *block_loci_) return text;
        current_message_stream() << "\tNumber of loci for " << kind << " \"" << id << "\" is different ("
                                 << loci << ") from that previously defined (" << *block_loci_ << ") on line "
                                 << source_.number() << (blank_line_after_fault ? "\n\n" : "\n");
        fail(Message::phenotypes_differ_in_loci);
        return {};
    }

    bool define(HaploDef& haplotype) {
        auto text = read_alleles("haplotype", haplotype.name);
        if (!text) return false;
        auto definition = read_data(std::move(*text), sample_.profile());
        if (!definition) {
            current_message_stream() << "\tUnable to read haplotype definition on line " << source_.number()
                                     << ", aborting reading procedure\n";
            return fail(Message::unreadable_sample_data);
        }
        haplotype.definition = std::move(*definition);
        return true;
    }

    bool check_repeated(const HaploDef& haplotype) {
        if (rest_.empty()) return true;
        global_errors.report(Severity::warning, std::string(reporter_) + ",  " + haplotype.name + " : ",
                             Message::data_already_defined);
        current_message_stream() << "\tHaplotype " << haplotype.name << " defined on line "
                                 << source_.number() << " has already been defined previously...\n";
        auto text = read_alleles("haplotype", haplotype.name);
        if (!text) return false;
        const auto definition = read_data(std::move(*text), sample_.profile());
        if (!definition) {
            current_message_stream() << "\tUnable to read haplotype definition on line " << source_.number()
                                     << ". Aborting reading project.\n";
            return fail(Message::unreadable_haplotype_data);
        }
        if (*definition == haplotype.definition) return true;
        current_message_stream() << "\tDefinition of haplotype " << haplotype.name << " defined on line "
                                 << source_.number()
                                 << " does not match its previous definition, aborting reading project.\n";
        return fail(Message::haplotype_already_defined);
    }

    SampleBuilder sample_;
    LineSource& source_;
    std::string_view reporter_;
    std::string_view rest_;  // what is left of the current line
    bool closed_ = false;
    std::optional<int> block_loci_;
};

}  // namespace

std::optional<Population> New_read_gametic_data(SampleBuilder sample, LineSource& source, bool is_extern,
                                                Haplo_DB& haplotypes) {
    BlockReader block(std::move(sample), source, "Population::New_read_gametic_data()");
    return block.read(is_extern, [&](std::string_view id) { return block.read_haplotype(id, haplotypes); });
}

std::optional<Population> New_read_genotypic_data(SampleBuilder sample, LineSource& source, bool is_extern) {
    BlockReader block(std::move(sample), source, "Population::New_read_genotypic_data()");
    return block.read(is_extern, [&](std::string_view id) { return block.read_individual(id); });
}

}  // namespace korv
