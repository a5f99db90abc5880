#pragma once

#include <string>

#include "platform/Files.h"

namespace platform {

// Both of these work in the background, start their service on first use and stay silent where
// the machine has none.

void PlaySound(const FolderItem& file);

// Cuts off the reading in progress and reads `text` with the default voice.
void Speak(const std::string& text);
void StopSpeaking();

}  // namespace platform
