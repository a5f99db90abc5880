#pragma once

#include <string>
#include <vector>

namespace quillo {

// A visited page, a bookmark or a bookmarklet.
struct Entry {
    std::string title;
    std::string url;  // of a bookmarklet: its script

    bool operator==(const Entry&) const = default;
};

// Entries, newest first.
class EntryList {
public:
    // Two entries are the same if their `key` is, ignoring case.
    EntryList(std::size_t limit, std::string Entry::*key) : limit_(limit), key_(key) {}

    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

    // Puts the entry in front. At most one other goes: an older one that is the same, else the
    // one that has been pushed past the limit.
    void Add(Entry entry);
    // Removes exactly this entry, if it is there.
    void Remove(const Entry& entry);
    // Gives exactly this entry a new title where it stands. An older one that is now the same
    // goes, or this one, if a newer one is.
    void Retitle(const Entry& entry, std::string title);
    // Takes the entries as they are, whatever the rules.
    void Assign(std::vector<Entry> entries) { entries_ = std::move(entries); }

private:
    std::size_t limit_;
    std::string Entry::*key_;
    std::vector<Entry> entries_;
};

}  // namespace quillo
