#include "platform/gtk/Instance.h"

#include <giomm.h>
#include <sys/file.h>

namespace platform {

Instance::Instance(const std::string& id, FolderItem lock, Started started)
    : application_(Gio::Application::create(id, Gio::APPLICATION_HANDLES_OPEN)),
      lockFile_(std::move(lock)) {
    application_->signal_activate().connect(
        [started] { Raise(started, std::vector<FolderItem>()); });
    application_->signal_open().connect(
        [started = std::move(started)](const Gio::Application::type_vec_files& files,
                                       const Glib::ustring&) {
            std::vector<FolderItem> documents;
            documents.reserve(files.size());
            for (const auto& file : files) documents.emplace_back(file->get_path());
            Raise(started, documents);
        });
}

Instance::Outcome Instance::Claim(const std::vector<FolderItem>& documents) {
    if (!g_application_register(application_->gobj(), nullptr, nullptr)) return Outcome::Refused;
    const auto bus = application_->get_dbus_connection();
    if (!application_->is_remote()) return TakeLock() ? Outcome::First : Outcome::Refused;

    Gio::Application::type_vec_files files;
    for (const FolderItem& document : documents)
        files.push_back(Gio::File::create_for_path(document));
    files.empty() ? application_->activate() : application_->open(files);
    bus->flush_sync();
    return Outcome::HandedOver;
}

// Keeps two processes from saving over each other where they don't share a session bus: on
// another display, another machine or with another runtime folder. Where the file can't be made
// at all, nothing could be saved next to it either.
bool Instance::TakeLock() {
    g_mkdir_with_parents(lockFile_.parent_path().c_str(), S_IRWXU);
    lock_.reset(std::fopen(lockFile_.c_str(), "ae"));
    return !lock_ || flock(fileno(lock_.get()), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

}  // namespace platform
