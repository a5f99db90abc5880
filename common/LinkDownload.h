#pragma once

#include <string>

#include "common/Namespace.h"
#include "platform/HTMLViewer.h"

namespace quillo {

// Whether `url` is saved to the Desktop instead of being shown.
bool IsDownloadLink(const std::string& url);

// The name for the Desktop file: the address's last piece, not decoded. Never a path.
std::string DownloadName(const std::string& url);

// The answer to a view's CancelLoad event: a download link is never shown, and downloaded only if
// the user started the navigation.
bool DownloadIfLink(HTMLViewer& view, const std::string& url, HTMLViewer::StartedBy startedBy);

// Overwrites nothing. On failure leaves no file and says "Download failed".
void DownloadToDesktop(HTMLViewer& view, const std::string& url);

}  // namespace quillo
