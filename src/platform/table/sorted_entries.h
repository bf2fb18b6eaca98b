#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ezu {

/// A sorted set of byte strings of one width. They lie side by side in short blocks, so that a search touches little
/// memory and an insertion moves one block's worth at most.
class SortedEntries {
public:
    /// Valid until the set changes.
    struct Place {
        size_t block = 0;
        size_t offset = 0;
    };

    SortedEntries() = default;
    /// `unsorted` holds entries of this width side by side.
    SortedEntries(size_t width, std::string_view unsorted);

    bool isEmpty() const { return blocks_.empty(); }
    void insert(std::string_view entry);
    /// The entry must be in the set.
    void erase(std::string_view entry);

    /// The first entry that does not sort before `start`.
    Place lowerBound(std::string_view start) const;
    Place next(Place place) const;
    /// Empty past the last.
    std::string_view at(Place place) const;

private:
    size_t width_ = 0;
    /// None is empty.
    std::vector<std::string> blocks_;
};

}  // namespace ezu
