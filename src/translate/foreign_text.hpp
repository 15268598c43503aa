#pragma once

// Foreign text made fit for a project file, where '#' begins a comment, a double quote ends a name, a brace
// ends a block and a blank ends an identifier.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace korv {

/// Whether the line holds nothing but blanks and tabs.
bool is_blank_line(std::string_view line);

/// Takes lines off the text up to the first that is not blank, and returns that; empty when there is none.
std::string_view pop_filled_line(std::string_view& text);

/// The items between blanks and tabs.
std::vector<std::string_view> split_items(std::string_view line);

/// At most `width` characters from `start` on; empty beyond the end of the line.
std::string_view columns(std::string_view line, std::size_t start,
                         std::size_t width = std::string_view::npos);

/// For a title or a sample name, which will stand between double quotes.
std::string quotable(std::string_view text);

/// For the inside of a data block. Blanks stay.
std::string block_text(std::string_view text);

/// A field as one item of a data block, or `if_blank` when it holds nothing. The blanks around it stay.
std::string single_item(std::string_view field, std::string_view if_blank);

/// A `single_item` that names an individual or a haplotype, and is not mistaken for the next sample's name.
std::string identifier(std::string_view field, std::string_view if_blank = "unnamed");

/// Hands out names as they are asked for, and changes one only when it was handed out before.
class UniqueNames {
public:
    /// A changed name is cut so that it is no longer than `max_length`.
    explicit UniqueNames(std::size_t max_length = std::string::npos) : max_length_(max_length) {}

    /// Blanks around the name do not count.
    std::string claim(std::string name);

private:
    std::size_t max_length_;
    std::unordered_set<std::string> taken_;
    std::size_t clashes_ = 0;
};

}  // namespace korv
