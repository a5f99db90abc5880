#include "core/EntryList.h"

#include <algorithm>
#include <utility>

#include "platform/Text.h"

namespace quillo {

void EntryList::Add(Entry entry) {
    if (!Keeps(entry)) return;
    const auto same = std::ranges::find_if(entries_, [&](const Entry& older) {
        return platform::EqualIgnoringCase(older.*key_, entry.*key_);
    });
    if (same != entries_.end())
        entries_.erase(same);
    else if (entries_.size() >= limit_)
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(limit_) - 1);
    entries_.insert(entries_.begin(), std::move(entry));
}

void EntryList::Remove(const Entry& entry) {
    const auto found = std::ranges::find(entries_, entry);
    if (found != entries_.end()) entries_.erase(found);
}

void EntryList::Retitle(const Entry& entry, std::string title) {
    const auto found = std::ranges::find(entries_, entry);
    if (found == entries_.end() || title.size() > longestText_) return;
    found->title = std::move(title);
    const std::string key = *found.*key_;
    bool seen = false;
    std::erase_if(entries_, [&](const Entry& other) {
        return platform::EqualIgnoringCase(other.*key_, key) && std::exchange(seen, true);
    });
}

}  // namespace quillo
