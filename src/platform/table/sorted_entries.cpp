/*
 * Keeps fixed-width entries in byte order, in blocks that are sorted inside and among themselves.
 * `lowerBound` searches first for the block and then within it, and insertion and removal start
 * from the place it finds. To read a range, call `lowerBound`, then alternate `at` and `next`
 * until `at` gives an empty view.
 */
#include "platform/table/sorted_entries.h"

#include <algorithm>

namespace ezu {
namespace {

/// A block that grows to twice this many entries is split.
constexpr size_t blockEntries = 128;

}  // namespace

SortedEntries::SortedEntries(size_t width, std::string_view unsorted) : width_(width) {
    std::vector<std::string_view> entries;
    entries.reserve(unsorted.size() / width);
    for (size_t at = 0; at < unsorted.size(); at += width) entries.push_back(unsorted.substr(at, width));
    std::ranges::sort(entries);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i % blockEntries == 0) blocks_.emplace_back().reserve(blockEntries * width);
        blocks_.back() += entries[i];
    }
}

void SortedEntries::insert(std::string_view entry) {
    if (blocks_.empty()) {
        blocks_.emplace_back(entry);
        return;
    }
    Place place = lowerBound(entry);
    // An entry above all others has no block to go before, so it is appended to the last one.
    if (place.block == blocks_.size()) place = {blocks_.size() - 1, blocks_.back().size()};
    std::string& block = blocks_[place.block];
    block.insert(place.offset, entry);

    const size_t half = blockEntries * width_;
    if (block.size() < 2 * half) return;
    // With 10-byte entries the split comes at 2560 bytes and leaves two blocks of 1280. `block`
    // must not be used after the insertion into `blocks_`, which may move it.
    std::string upper = block.substr(half);
    block.resize(half);
    blocks_.insert(blocks_.begin() + place.block + 1, std::move(upper));
}

void SortedEntries::erase(std::string_view entry) {
    const Place place = lowerBound(entry);
    // An emptied block must go, because `lowerBound` reads the last entry of the blocks it tests.
    if (blocks_[place.block].erase(place.offset, width_).empty()) blocks_.erase(blocks_.begin() + place.block);
}

SortedEntries::Place SortedEntries::lowerBound(std::string_view start) const {
    // A `start` shorter than the width serves as a prefix: it sorts before the entries that begin
    // with it, so the first of them is found.
    const auto block = std::ranges::partition_point(
        blocks_, [&](std::string_view entries) { return entries.substr(entries.size() - width_) < start; });
    const size_t number = block - blocks_.begin();
    if (block == blocks_.end()) return {number};

    size_t low = 0;
    for (size_t high = block->size() / width_; low < high;) {
        const size_t middle = (low + high) / 2;
        if (std::string_view(block->data() + middle * width_, width_) < start) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return {number, low * width_};
}

SortedEntries::Place SortedEntries::next(Place place) const {
    const size_t offset = place.offset + width_;
    // After the last entry this gives the end place, for which `at` returns an empty view.
    return offset < blocks_[place.block].size() ? Place{place.block, offset} : Place{place.block + 1};
}

std::string_view SortedEntries::at(Place place) const {
    if (place.block == blocks_.size()) return {};
    return {blocks_[place.block].data() + place.offset, width_};
}

}  // namespace ezu
