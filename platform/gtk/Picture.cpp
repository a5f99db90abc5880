/*
 * Turns encoded image bytes into Cairo surfaces, one for each display scale. Open and FromData
 * each wrap their source in a renderer function and give it to a Peer, whose Surface calls it for
 * a scale it doesn't hold yet. Open keeps the file's bytes and decodes them anew for each scale,
 * while FromData decodes once, under limits, and scales those pixels.
 */
#include <gdkmm/pixbufloader.h>

#include <algorithm>

#include "platform/gtk/Glue.h"
#include "platform/gtk/PicturePeer.h"

namespace platform {
namespace {

constexpr int kLargestBitmapSide = 1024;
constexpr int kKeptScale = 2;

using Pixels = Glib::RefPtr<Gdk::Pixbuf>;

// `resize` is told the size in the data before any pixels are allocated, and can ask for another.
Pixels Decode(std::string_view bytes,
              const std::function<void(Gdk::PixbufLoader&, int width, int height)>& resize) {
    const auto loader = Gdk::PixbufLoader::create();
    // Runs inside write or close below, so the references it captures are still alive.
    loader->signal_size_prepared().connect(
        [&](int width, int height) { resize(*loader.get(), width, height); });
    try {
        loader->write(reinterpret_cast<const guint8*>(bytes.data()), bytes.size());
        loader->close();
        return loader->get_pixbuf();
    } catch (const Glib::Error&) {
        return {};
    }
}

// Centred in a transparent square, keeping its proportions.
Pixels FitIntoSquare(const Pixels& pixels, int side) {
    const int longer = std::max(pixels->get_width(), pixels->get_height());
    // 300 by 100 into a side of 64 gives 64 by 21, placed 21 down. The minimum of 1 is for thin
    // pictures: 1000 by 2 would round to a height of 0.
    const int width = std::max(1, pixels->get_width() * side / longer);
    const int height = std::max(1, pixels->get_height() * side / longer);
    Pixels square = Gdk::Pixbuf::create(Gdk::COLORSPACE_RGB, true, 8, side, side);
    square->fill(0);
    pixels->scale_simple(width, height, Gdk::INTERP_BILINEAR)
        ->copy_area(0, 0, width, height, square, (side - width) / 2, (side - height) / 2);
    return square;
}

}  // namespace

Cairo::RefPtr<Cairo::Surface> Picture::Peer::Surface(int scale) {
    // A failed rendering leaves a null entry, so the next call for that scale tries again.
    auto& surface = surfaces_[scale];
    if (surface) return surface;
    if (const Pixels pixels = renderer_(scale))
        surface = Cairo::RefPtr(
            std::make_unique<Cairo::Surface>(
                gdk_cairo_surface_create_from_pixbuf(pixels->gobj(), scale, nullptr), true)
                .release());
    return surface;
}

Picture Picture::Open(const FolderItem& file) {
    std::string bytes;
    try {
        bytes = ReadFile(file).value_or("");
    } catch (const std::system_error&) {
        return {};
    }
    // The bytes are copied into the renderer, which outlives this call.
    auto peer = std::make_shared<Peer>([bytes](int scale) {
        return Decode(bytes, [scale](Gdk::PixbufLoader& loader, int width, int height) {
            loader.set_size(width * scale, height * scale);
        });
    });
    // Rendering at scale 1 now finds out whether the data is a picture at all, and the surface
    // stays for later use.
    return peer->Surface(1) ? Picture(std::move(peer)) : Picture();
}

Picture Picture::FromData(std::string_view bytes, int side) {
    // A few bytes can describe gigabytes of pixels, or a drawing that takes minutes.
    bool refused = false;
    Pixels pixels = Decode(bytes, [&refused](Gdk::PixbufLoader& loader, int width, int height) {
        refused = std::max(width, height) > kLargestBitmapSide || loader.get_format().is_scalable();
        if (refused) loader.set_size(0, 0);
    });
    if (refused || !pixels) return {};

    // With a side of 16, a 256 by 256 picture is held as 32 by 32, and a 20 by 20 one as it is.
    if (std::max(pixels->get_width(), pixels->get_height()) > side * kKeptScale)
        pixels = FitIntoSquare(pixels, side * kKeptScale);
    return Picture(std::make_shared<Peer>(
        [pixels, side](int scale) { return FitIntoSquare(pixels, side * scale); }));
}

}  // namespace platform
