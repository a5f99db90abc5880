#pragma once

namespace platform {}

// The programs are written in the application layer's words.
namespace quillo {
using namespace platform;
}
