#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace quillo::test {

// Handles events until the condition holds. False if it still doesn't after a generous time.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition);

// The same, but ends the test by throwing.
inline void WaitUntil(const std::string& what, const std::function<bool()>& condition) {
    if (!RunUntil(condition)) throw std::runtime_error("gave up waiting until " + what);
}

}  // namespace quillo::test

// Like ASSERT_THAT, for a value that is to get there in time. Also works in helper functions.
#define AWAIT_THAT(value, matcher)                                                             \
    do {                                                                                       \
        if (::quillo::test::RunUntil([&] { return ::testing::Value(value, matcher); })) break; \
        EXPECT_THAT(value, matcher);                                                           \
        throw std::runtime_error("gave up waiting for " #value);                               \
    } while (false)

#define AWAIT(condition) AWAIT_THAT(static_cast<bool>(condition), true)
