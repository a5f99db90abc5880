#include <string>
#include <string_view>

#include "core/Commands.h"

namespace quillo {
namespace {

// A menu item is named by a constant made for it: a string in its place doesn't compile.
template <class Name>
concept NamesAnItem = requires(MenuItem& menu, Name name) {
    menu.Item(name);
    MenuItem{.Name = name};
};

static_assert(NamesAnItem<MenuName>);
static_assert(!NamesAnItem<const char*>);
static_assert(!NamesAnItem<std::string>);
static_assert(!NamesAnItem<std::string_view>);

}  // namespace
}  // namespace quillo
