#include "core/PreferencesFile.h"

#include <system_error>

namespace quillo {

std::optional<std::string> PreferencesFile::Load(Preferences& preferences) {
    try {
        const std::optional<std::string> text = ReadFile(file_);
        if (!text || ReadStoredForm(*text, preferences)) {
            mayOverwrite_ = true;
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
               std::string(error.what());
    }
}

std::optional<std::string> PreferencesFile::Save(const Preferences& preferences) const {
    if (!mayOverwrite_) return std::nullopt;
    try {
        CreatePrivateFolder(file_.parent_path());
        ReplaceFile(file_, StoredForm(preferences));
        return std::nullopt;
    } catch (const std::system_error& error) {
        return "設定ファイルを保存できませんでした。前回の内容はそのまま残っています。\n\n" +
               std::string(error.what());
    }
}

FolderItem PreferencesFile::KeepCopy(const std::string& text) const {
    const FolderItem draft = FolderItem(file_).replace_extension(".copying");
    ReplaceFile(draft, text);
    return MoveToFreeName(draft, FolderItem(file_).replace_extension(".damaged.json"));
}

}  // namespace quillo
