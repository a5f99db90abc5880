#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/EntryList.h"

namespace quillo {

// Members of an object in JSON, kept as the very text that they came as. Every copy shares that
// text, so that neither a copy nor a save costs more than writing them.
class KeptMembers {
public:
    KeptMembers() = default;
    // Each piece is one or more whole members of `text`, such as `"Zoom":1.25`.
    KeptMembers(std::shared_ptr<const std::string> text, std::vector<std::string_view> pieces)
        : text_(std::move(text)), pieces_(std::move(pieces)) {}

    const std::vector<std::string_view>& pieces() const { return pieces_; }
    bool empty() const { return pieces_.empty(); }
    // The members themselves, however they are pieced.
    std::string Joined() const;

    bool operator==(const KeptMembers& other) const;

private:
    std::shared_ptr<const std::string> text_;
    std::vector<std::string_view> pieces_;
};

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
    // The keys of the file that this version doesn't know, to be written back as they came.
    KeptMembers OtherKeys{};

    bool operator==(const Preferences&) const = default;
};

// One compact JSON object, the keys of other versions last, as they came. The titles of a list,
// and its addresses, are each one string joined with "," wherever that reads back exactly, and an
// array of strings otherwise.
std::string StoredForm(const Preferences& preferences);

// The same in the pieces that it is written in, which share the texts of the entries and of the
// other keys wherever they are written as they stand.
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
// taken as it stands, also where it is longer than its limit, up to 1,000 entries. Returns whether
// the text was whole and held nothing more than could be taken.
bool ReadStoredForm(std::shared_ptr<const std::string> text, Preferences& preferences);
inline bool ReadStoredForm(const std::string& text, Preferences& preferences) {
    return ReadStoredForm(std::make_shared<const std::string>(text), preferences);
}

}  // namespace quillo
