/*
 * Keeps a list of shared entries in order, newest first, and drops older ones that are the same or
 * go past the limit. Changes insert, replace or erase pointers and never touch an entry itself, so
 * another list that shares the entries isn't disturbed. Assign applies none of the rules, so what
 * it puts in may break them.
 */
#include "core/EntryList.h"

#include <algorithm>
#include <utility>

#include "platform/Text.h"

namespace quillo {

std::vector<Entry> EntryList::entries() const {
    std::vector<Entry> copies;
    copies.reserve(entries_.size());
    for (const auto& entry : entries_) copies.push_back(*entry);
    return copies;
}

void EntryList::Add(Entry entry) {
    if (!Keeps(entry)) return;
    const auto same = std::ranges::find_if(entries_, [&](const auto& older) {
        return platform::EqualIgnoringCase((*older).*key_, entry.*key_);
    });
    if (same != entries_.end())
        entries_.erase(same);
    else if (entries_.size() >= limit_)
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(limit_) - 1);
    entries_.insert(entries_.begin(), std::make_shared<const Entry>(std::move(entry)));
}

void EntryList::Remove(const Entry& entry) {
    const auto found = std::ranges::find_if(entries_, [&](const auto& e) { return *e == entry; });
    if (found != entries_.end()) entries_.erase(found);
}

void EntryList::Retitle(const Entry& entry, std::string title) {
    const auto found = std::ranges::find_if(entries_, [&](const auto& e) { return *e == entry; });
    if (found == entries_.end() || title.size() > longestText_) return;
    *found = std::make_shared<const Entry>(Entry{std::move(title), (*found)->url});
    // A copy of the key, because the erasing below moves and releases the pointers while it still
    // compares with it.
    const std::string key = (**found).*key_;
    bool seen = false;
    std::erase_if(entries_, [&](const auto& other) {
        // The exchange runs only for a match and gives false the first time, so the foremost match
        // stays and those behind it go.
        return platform::EqualIgnoringCase((*other).*key_, key) && std::exchange(seen, true);
    });
}

void EntryList::Assign(std::vector<Entry> entries) {
    entries_.clear();
    entries_.reserve(entries.size());
    for (Entry& entry : entries)
        entries_.push_back(std::make_shared<const Entry>(std::move(entry)));
}

bool EntryList::operator==(const EntryList& other) const {
    return limit_ == other.limit_ && key_ == other.key_ && longestText_ == other.longestText_ &&
           std::ranges::equal(entries_, other.entries_,
                              [](const auto& a, const auto& b) { return a == b || *a == *b; });
}

}  // namespace quillo
