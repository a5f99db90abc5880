#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

    bool operator==(const Preferences&) const = default;
};

// One compact JSON object of the ten keys and nothing else. The titles of a list, and its
// addresses, are each one string joined with "," wherever that reads back exactly, and an array of
// strings otherwise.
std::string StoredForm(const Preferences& preferences);

// The same in the pieces that it is written in, which share the texts of the entries wherever they
// are written as they stand.
class StoredPieces {
public:
    explicit StoredPieces(Preferences preferences);
    StoredPieces(const StoredPieces&) = delete;
    StoredPieces& operator=(const StoredPieces&) = delete;

    std::span<const std::string_view> pieces() const { return pieces_; }

private:
    void Add(std::string piece);
    void AddList(const EntryList::Held& list, std::string Entry::*field);

    Preferences preferences_;
    std::deque<std::string> own_;  // what isn't written as it stands
    std::vector<std::string_view> pieces_;
};

// Takes over every value that `text` still yields and leaves the others as they are. A list is
// taken as it stands, also where it is longer than its limit, up to 1,000 entries. Keys of another
// version are passed over, and so is a byte-order mark at its start. Returns whether the text was
// whole, held every key of ours with a value of its type, and nothing more than could be taken.
bool ReadStoredForm(std::string_view text, Preferences& preferences);

}  // namespace quillo
