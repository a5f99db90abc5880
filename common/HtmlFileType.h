#pragma once

#include "common/Namespace.h"
#include "platform/Files.h"

namespace quillo {

// The one document type that both programs open.
inline constexpr FileType kHtmlFileType{"text/html",   ".html;.htm",  "TEXT", "text/html",
                                        "public.text", "public.html", false};

}  // namespace quillo
