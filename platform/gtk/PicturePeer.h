#pragma once

#include <cairomm/surface.h>
#include <gdkmm/pixbuf.h>

#include <functional>
#include <map>

#include "platform/Picture.h"

namespace platform {

class Picture::Peer {
public:
    // Gives the picture's pixels for a display scale; null if it can't.
    using Renderer = std::function<Glib::RefPtr<Gdk::Pixbuf>(int scale)>;

    explicit Peer(Renderer renderer) : renderer_(std::move(renderer)) {}

    // Rendered once for each scale. Null if that fails.
    Cairo::RefPtr<Cairo::Surface> Surface(int scale);

private:
    Renderer renderer_;
    std::map<int, Cairo::RefPtr<Cairo::Surface>> surfaces_;
};

}  // namespace platform
