#pragma once

#include <initializer_list>
#include <map>

#include "platform/Control.h"

namespace platform {

// Controls of one kind, addressed by index. The indexes may have gaps.
template <class Member>
class ControlSet {
public:
    struct Row {
        int index;
        Container& parent;
        Layout layout;
    };

    ControlSet(std::initializer_list<Row> rows) {
        for (const Row& row : rows) members_.try_emplace(row.index, row.parent, row.layout);
    }

    Member& operator[](int index) { return members_.at(index); }

    // Over pairs of index and member.
    auto begin() { return members_.begin(); }
    auto end() { return members_.end(); }

private:
    std::map<int, Member> members_;
};

}  // namespace platform
