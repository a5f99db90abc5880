#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/EntryList.h"

namespace quillo {

// What is kept from one run to the next.
struct Preferences {
    std::int64_t TranspearentValue = 0;
    std::string HomeTitle{};
    std::string HomeURL{};
    std::string LastURL{};
    std::vector<Entry> History{};
    std::vector<Entry> Book{};
    std::vector<Entry> BookLet{};

    bool operator==(const Preferences&) const = default;
};

// One compact JSON object. The titles of a list, and its addresses, are each one string joined
// with "," wherever that reads back exactly, and an array of strings otherwise.
std::string StoredForm(const Preferences& preferences);

// Takes over every value that `text` still yields and leaves the others as they are. Returns
// whether the text was whole.
bool ReadStoredForm(const std::string& text, Preferences& preferences);

}  // namespace quillo
