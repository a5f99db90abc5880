#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillo {

// No real page needs an address or a title this long. A page can make its own address any length
// at all, and one that is longer is kept nowhere.
inline constexpr std::size_t kLongestKeptText = std::size_t{64} * 1024;
inline bool IsKept(std::string_view text) {
    return text.size() <= kLongestKeptText;
}
// The user's own text, a bookmarklet's name and script, is kept whole up to a length that no real
// script comes near.
inline constexpr std::size_t kLongestOwnText = std::size_t{16} * 1024 * 1024;

// A visited page, a bookmark or a bookmarklet.
struct Entry {
    std::string title;
    std::string url;  // of a bookmarklet: its script

    bool operator==(const Entry&) const = default;
};

// Entries, newest first. An entry never changes once it is in a list, and every copy of the list,
// a menu row and a save under way share it, so that none of them costs more than a pointer.
class EntryList {
public:
    using Held = std::vector<std::shared_ptr<const Entry>>;

    // Two entries are the same if their `key` is, ignoring case. No text of an entry is longer
    // than `longestText`.
    EntryList(std::size_t limit, std::string Entry::*key,
              std::size_t longestText = kLongestKeptText)
        : limit_(limit), key_(key), longestText_(longestText) {}

    // The entries themselves, shared.
    const Held& held() const { return entries_; }
    // A copy of each, to look at.
    std::vector<Entry> entries() const;
    bool empty() const { return entries_.empty(); }
    std::size_t limit() const { return limit_; }
    std::size_t longestText() const { return longestText_; }
    bool Keeps(const Entry& entry) const {
        return entry.title.size() <= longestText_ && entry.url.size() <= longestText_;
    }

    // Puts the entry in front. At most one other goes: an older one that is the same, else the
    // one that has been pushed past the limit. An entry with a text too long to keep is left out.
    void Add(Entry entry);
    // Removes exactly this entry, if it is there.
    void Remove(const Entry& entry);
    // Gives exactly this entry a new title where it stands, if the title can be kept. An older one
    // that is now the same goes, or this one, if a newer one is.
    void Retitle(const Entry& entry, std::string title);
    // Takes the entries as they are, whatever the rules.
    void Assign(std::vector<Entry> entries);

    // Shared entries compare at once.
    bool operator==(const EntryList& other) const;

private:
    std::size_t limit_;
    std::string Entry::*key_;
    std::size_t longestText_;
    Held entries_;
};

}  // namespace quillo
