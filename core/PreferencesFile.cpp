#include "core/PreferencesFile.h"

#include <system_error>

#include "common/FileFaults.h"
#include "platform/Timer.h"

namespace quillo {

std::optional<std::string> PreferencesFile::Load(Preferences& preferences) {
    try {
        // A folder that can't be had, say a link that leads nowhere, would fail the first save.
        CreatePrivateFolder(file_.parent_path());
        const std::optional<std::string> text = ReadFile(file_);
        const bool whole = !text || ReadStoredForm(*text, preferences);
        // Where nothing can be written, on a read-only or full disk or without the right to, every
        // save would fail: that is told once, and what was read stays for this run.
        if (auto fault = ExpectWritableFolder()) return fault;
        if (whole) {
            mayOverwrite_ = true;
            written_ = preferences;
            return std::nullopt;
        }
        const FolderItem copy = KeepCopy(*text);
        mayOverwrite_ = true;
        // Mended at once, so that a run that never quits doesn't bring the message again. If this
        // fails, the save at quit is the one to say so.
        static_cast<void>(Save(preferences));
        return "設定ファイルが壊れていたため、読める部分だけを読み込みました。"
               "元の内容は次のファイルに残してあります。\n\n" +
               copy.string();
    } catch (const std::system_error& error) {
        return "設定ファイルを正しく読み込めませんでした。ファイルを守るため、"
               "今回の履歴やブックマークの変更は保存されません。\n\n" +
               Describe(error);
    }
}

std::optional<std::string> PreferencesFile::ExpectWritableFolder() const {
    try {
        ExpectWritable(file_.parent_path());
        return std::nullopt;
    } catch (const std::system_error& error) {
        return "設定ファイルのフォルダに書き込めないため、今回の履歴やブックマークの変更は"
               "保存されません。\n\n" +
               Describe(error);
    }
}

std::optional<std::string> PreferencesFile::Save(const Preferences& preferences) {
    if (!mayOverwrite_) return std::nullopt;
    writer_.Settle();
    bool lost = false;
    auto fault = Write(file_, claim_.get(), preferences, lost);
    if (lost) return GiveUp(*fault);
    written_ = fault ? std::nullopt : std::optional(preferences);
    return fault;
}

// Told once, however many writes find it.
std::optional<std::string> PreferencesFile::GiveUp(const std::string& message) {
    if (!std::exchange(mayOverwrite_, false)) return std::nullopt;
    return message;
}

void PreferencesFile::SaveInBackground(const Preferences& preferences,
                                       std::function<void(const std::string&)> failed) {
    if (!mayOverwrite_ || written_ == preferences) return;
    written_ = preferences;
    const auto done = lifetime_.Guard(
        [this, failed = std::move(failed)](const std::optional<std::string>& fault, bool lost) {
            if (lost) {
                if (const auto message = GiveUp(*fault)) failed(*message);
                return;
            }
            if (!fault) {
                failing_ = false;
                return;
            }
            written_.reset();
            if (!std::exchange(failing_, true)) failed(*fault);
        });
    writer_.Post([file = file_, claim = claim_, preferences, done] {
        bool lost = false;
        auto fault = Write(file, claim.get(), preferences, lost);
        platform::CallLater([fault = std::move(fault), lost, done] { done(fault, lost); });
    });
}

std::optional<std::string> PreferencesFile::Write(const FolderItem& file, FolderClaim* claim,
                                                  const Preferences& preferences, bool& lost) {
    // Its own lock file may have been removed or replaced, say by a cleaning tool, and another
    // copy of the program started from another login may then have taken the folder.
    lost = claim && !claim->Hold();
    if (lost)
        return "別の Quillo が、このホームフォルダの履歴やブックマークを使い始めました。"
               "そちらの内容を上書きしないよう、ここでの変更はこれから保存しません。";
    try {
        CreatePrivateFolder(file.parent_path());
        ReplaceFile(file, StoredPieces(preferences).pieces());
        return std::nullopt;
    } catch (const std::system_error& error) {
        return "設定ファイルを保存できませんでした。前回の内容はそのまま残っています。\n\n" +
               Describe(error);
    }
}

FolderItem PreferencesFile::KeepCopy(const std::string& text) const {
    const FolderItem draft = FolderItem(file_).replace_extension(".copying");
    ReplaceFile(draft, text);
    return MoveToFreeName(draft, FolderItem(file_).replace_extension(".damaged.json"));
}

}  // namespace quillo
