#pragma once

#include <cstdint>
#include <string>

#include "core/EntryList.h"

namespace quillo {

// What is kept from one run to the next. Each member is stored under its own name, and the lists
// under their titles' and addresses' names (GrovalModule holds the one instance that runs).
struct Preferences {
    std::int64_t TranspearentValue = 0;
    std::string HomeTitle{};
    std::string HomeURL{};
    std::string LastURL{};
    EntryList History{10, &Entry::title};
    EntryList Book{10, &Entry::url};
    EntryList BookLet{50, &Entry::title, kLongestOwnText};
    // The keys of the file that this version doesn't know, as one compact JSON object, to be
    // written back as they came.
    std::string OtherKeys{};

    bool operator==(const Preferences&) const = default;
};

// One compact JSON object. The titles of a list, and its addresses, are each one string joined
// with "," wherever that reads back exactly, and an array of strings otherwise.
std::string StoredForm(const Preferences& preferences);

// Takes over every value that `text` still yields and leaves the others as they are. A list is
// taken as it stands, also where it is longer than its limit, up to 1,000 entries. Returns whether
// the text was whole and held nothing more than could be taken.
bool ReadStoredForm(const std::string& text, Preferences& preferences);

}  // namespace quillo
