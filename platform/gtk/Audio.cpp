#include "platform/Audio.h"

#include <gst/gst.h>
#include <libspeechd.h>

#include <iostream>

#include "platform/Text.h"
#include "platform/Worker.h"
#include "platform/gtk/Glue.h"

namespace platform {
namespace {

using OwnedElement = Owned<GstElement, gst_object_unref>;

OwnedElement Make(const char* factory) {
    GstElement* made = gst_element_factory_make(factory, nullptr);
    return OwnedElement(made ? GST_ELEMENT(gst_object_ref_sink(made)) : nullptr);
}

// The desktop's sound server, else the sound card; none where the machine has neither. Left to
// itself, the player goes on to outputs that complain on stderr when there is no device.
OwnedElement OpenOutput() {
    for (const char* factory : {"pulsesink", "alsasink"}) {
        OwnedElement sink = Make(factory);
        if (!sink) continue;
        if (gst_element_set_state(sink.get(), GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS)
            return sink;
        gst_element_set_state(sink.get(), GST_STATE_NULL);
    }
    return nullptr;
}

void PlayToEnd(const FolderItem& file) {
    constexpr GstClockTime kLongestSound = 5 * GST_SECOND;

    if (!gst_init_check(nullptr, nullptr, nullptr)) return;
    const OwnedElement output = OpenOutput();
    const OwnedElement player = output ? Make("playbin") : nullptr;
    if (!player) return;
    const OwnedText uri(gst_filename_to_uri(file.c_str(), nullptr));
    g_object_set(player.get(), "uri", uri.get(), "audio-sink", output.get(), nullptr);

    if (gst_element_set_state(player.get(), GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
        const Owned<GstBus, gst_object_unref> bus(gst_element_get_bus(player.get()));
        const Owned<GstMessage, gst_message_unref> end(gst_bus_timed_pop_filtered(
            bus.get(), kLongestSound, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
    }
    gst_element_set_state(player.get(), GST_STATE_NULL);
}

class Speech {
public:
    // The service outlives the program and would read on.
    ~Speech() { Say(""); }

    void Say(std::string text) {
        worker_.Post([connection = connection_, text = std::move(text)] {
            // A connection that fails here has lost its service, which a new one starts again.
            if (*connection && spd_cancel(connection->get()) != 0) connection->reset();
            if (text.empty()) return;
            if (!*connection) *connection = Connect();
            if (*connection) spd_say(connection->get(), SPD_TEXT, text.c_str());
        });
    }

private:
    using Connection = Owned<SPDConnection, spd_close>;

    static Connection Connect() {
        char* reason = nullptr;
        Connection connection(
            spd_open2(g_get_prgname(), nullptr, nullptr, SPD_MODE_SINGLE, nullptr, true, &reason));
        const Owned<char, std::free> error(reason);
        if (!connection) std::cerr << "Nothing is read aloud: " << ToString(error.get()) << '\n';
        return connection;
    }

    std::shared_ptr<Connection> connection_ = std::make_shared<Connection>();  // the worker's
    Worker worker_;
};

Speech& SharedSpeech() {
    static Speech speech;
    return speech;
}

}  // namespace

void PlaySound(const FolderItem& file) {
    static Worker player;
    player.Post([file] { PlayToEnd(file); });
}

void Speak(const std::string& text) {
    SharedSpeech().Say(ValidUTF8(text));
}

void StopSpeaking() {
    SharedSpeech().Say("");
}

}  // namespace platform
