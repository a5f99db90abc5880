/*
 * Fetches one page at a time for each socket and hands its status and text to PageReceived. Get
 * drops the request under way and starts a new one, which sends the message, then reads the body
 * piece by piece until an empty piece marks the end. A failure, a cancellation or a missed
 * deadline ends the request without calling the handler.
 */
#include "platform/HTTPSocket.h"

#include <libsoup/soup.h>

#include "platform/Timer.h"
#include "platform/gtk/Glue.h"

namespace platform {
namespace {

constexpr std::size_t kLargestAnswer = std::size_t{512} * 1024;
constexpr std::size_t kPieceSize = std::size_t{16} * 1024;
constexpr std::chrono::seconds kLongestWait{20};

SoupSession* SharedSession() {
    static SoupSession* const session = soup_session_new();  // lives as long as the process
    return session;
}

}  // namespace

// Kept alive by its pending callback as well as by the socket.
class HTTPSocket::Request : public std::enable_shared_from_this<Request> {
public:
    Request(Owned<SoupMessage> message, Handler pageReceived)
        : message_(std::move(message)), pageReceived_(std::move(pageReceived)) {}

    void Send() {
        // One deadline covers the whole exchange. It isn't restarted for each piece, so an answer
        // that trickles in is cut off after 20 seconds too.
        deadline_.Start();
        soup_session_send_async(
            SharedSession(), message_.get(), G_PRIORITY_DEFAULT, cancellable_.get(),
            AsyncCall::Ready, AsyncCall::Data([self = shared_from_this()](GAsyncResult* result) {
                self->body_.reset(soup_session_send_finish(SharedSession(), result, nullptr));
                self->body_ ? self->ReadPiece() : self->Cancel();
            }));
    }

    void Cancel() {
        deadline_.Stop();
        g_cancellable_cancel(cancellable_.get());
    }

private:
    void ReadPiece() {
        g_input_stream_read_bytes_async(
            body_.get(), kPieceSize, G_PRIORITY_DEFAULT_IDLE, cancellable_.get(), AsyncCall::Ready,
            AsyncCall::Data(
                [self = shared_from_this()](GAsyncResult* result) { self->TakePiece(result); }));
    }

    void TakePiece(GAsyncResult* result) {
        const Owned<GBytes, g_bytes_unref> piece(
            g_input_stream_read_bytes_finish(body_.get(), result, nullptr));
        // The size is tested before the new piece is added, and the empty last piece is tested
        // too: 524288 bytes in all are delivered, while 524289 are dropped even if nothing follows
        // them.
        if (!piece || content_.size() > kLargestAnswer ||
            g_cancellable_is_cancelled(cancellable_.get()))
            return Abandon();

        gsize size = 0;
        const auto* bytes = static_cast<const char*>(g_bytes_get_data(piece.get(), &size));
        if (size > 0) {
            content_.append(bytes, size);
            return ReadPiece();
        }
        deadline_.Stop();
        body_.reset();
        // Comes last because the handler may start another Get or destroy the socket. The `self`
        // of the callback keeps this request alive until it returns.
        Raise(pageReceived_, soup_message_get_status(message_.get()), std::exchange(content_, {}));
    }

    // Closing a body in the ordinary way reads it to its end, which may never come.
    void Abandon() {
        Cancel();
        g_input_stream_close(body_.get(), cancellable_.get(), nullptr);
        body_.reset();
        content_ = {};
    }

    Owned<SoupMessage> message_;
    Handler pageReceived_;
    Owned<GCancellable> cancellable_{g_cancellable_new()};
    Owned<GInputStream> body_;
    std::string content_;
    Timer deadline_{kLongestWait, [this] { Cancel(); }};
};

HTTPSocket::~HTTPSocket() {
    Disconnect();
}

void HTTPSocket::Get(const std::string& url) {
    Disconnect();
    Owned<SoupMessage> message(soup_message_new(SOUP_METHOD_GET, url.c_str()));
    if (!message) return;
    request_ = std::make_shared<Request>(std::move(message), PageReceived);
    request_->Send();
}

void HTTPSocket::Disconnect() {
    // The pending callback still runs after this, but it finds the request cancelled and reports
    // nothing.
    if (request_) std::exchange(request_, nullptr)->Cancel();
}

}  // namespace platform
