#include "core/EntryList.h"

#include <algorithm>

#include "platform/Text.h"

namespace quillo {

void EntryList::Add(Entry entry) {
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

}  // namespace quillo
