#pragma once

#include <memory>
#include <string_view>

#include "platform/Files.h"

namespace platform {

// A shared, immutable picture, or no picture. It is drawn sharp at every display scale.
class Picture {
public:
    Picture() = default;

    // No picture if the file can't be opened.
    static Picture Open(const FolderItem& file);
    // Decodes untrusted bytes to a picture that fits a square of `side` points. No picture if
    // they aren't a bitmap of a reasonable size.
    static Picture FromData(std::string_view bytes, int side);

    explicit operator bool() const { return peer_ != nullptr; }
    bool operator==(const Picture&) const = default;

    class Peer;
    Peer& peer() const { return *peer_; }

private:
    explicit Picture(std::shared_ptr<Peer> peer) : peer_(std::move(peer)) {}

    std::shared_ptr<Peer> peer_;
};

}  // namespace platform
