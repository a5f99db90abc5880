#include "platform/gtk/Instance.h"

#include <giomm.h>

namespace platform {

Instance::Instance(const std::string& id, std::shared_ptr<FolderClaim> claim, Started started)
    : application_(Gio::Application::create(id, Gio::APPLICATION_HANDLES_OPEN)),
      claim_(std::move(claim)) {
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
    // The claim keeps two processes from saving over each other where they don't share a
    // session bus: on another display, another machine or with another runtime folder.
    if (!application_->is_remote()) return claim_->Hold() ? Outcome::First : Outcome::Refused;

    Gio::Application::type_vec_files files;
    for (const FolderItem& document : documents)
        files.push_back(Gio::File::create_for_path(document));
    files.empty() ? application_->activate() : application_->open(files);
    bus->flush_sync();
    return Outcome::HandedOver;
}

}  // namespace platform
