#include "core/settings/SettingsFile.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "core/program/ProgramIdentity.h"
#include "core/settings/AtomicFile.h"
#include "core/settings/FirstStartExtensions.h"
#include "core/settings/IniDocument.h"
#include "core/settings/IniFile.h"
#include "core/settings/Overloaded.h"
#include "core/settings/SettingTable.h"
#include "core/settings/SettingValues.h"
#include "core/settings/SettingsLocation.h"
#include "core/settings/Settings.h"
#include "core/text/AsciiText.h"
#include "core/text/UiText.h"
#include "core/windows/MainWindowLayout.h"

namespace rondeka {

namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

constexpr int64_t kShortMin = std::numeric_limits<int16_t>::min();
constexpr int64_t kShortMax = std::numeric_limits<int16_t>::max();

// Reads keys from the settings file as it stood when reading began, the way ReadSetting does,
// but gathers the defaults that ReadSetting would write at once so that Flush writes them in
// one go. The document is updated as well, so a later read sees a default written earlier.
class BatchReader {
public:
    // The first-start defaults of the user's own extensions are decided from the file as it
    // stood on disk: reading UsrOptExt with its default puts that key into the document
    // before EnableUsrOptExt is read.
    BatchReader(const std::string& path, const SettingsEnvironment& environment)
        : file_(path),
          document_(file_.Load()),
          environment_(environment),
          firstStart_(FirstStartUserExtensions(document_)) {}

    // Reads the keys of one row of the settings table into settings or the groups.
    void Read(const SettingRow& row, Settings& s, MediaTypeTable& groups) {
        const std::string defaultText = DefaultText(row.byDefault);
        std::visit(Overloaded{
                       [&](bool Settings::*flag) { s.*flag = Flag(row.key, defaultText); },
                       [&](int16_t Settings::*number) {
                           s.*number = Whole<int16_t>(row.key, defaultText);
                       },
                       [&](int32_t Settings::*number) {
                           s.*number = Whole<int32_t>(row.key, defaultText);
                       },
                       [&](std::string Settings::*text) {
                           s.*text = Text(row.key, defaultText, row.valueSize);
                       },
                       [&](MediaTypeFlags flags) {
                           for (size_t i = 0; i < groups.size(); ++i) {
                               const bool on = static_cast<int>(i) < flags.onInANewFile;
                               groups[i].Enabled = Flag(groups[i].Caption, FlagText(on));
                           }
                       },
                       // The stored version is not used; reading it puts the key in a new file.
                       [&](VersionNumber) { Whole<int16_t>(row.key, defaultText); },
                       [](ProgramFileName) {},
                       [](SettingsProbe) {},
                   },
                   row.field);
    }

    void Flush() {
        if (!pending_.empty()) file_.WriteValues(kSettingsSection, pending_);
        pending_.clear();
    }

private:
    std::string DefaultText(const SettingDefault& byDefault) const {
        switch (byDefault.from) {
            case SettingDefault::From::Text:
                return std::string(byDefault.text);
            case SettingDefault::From::ScreenWidth:
                return SingleText(environment_.screen.width / byDefault.divisor);
            case SettingDefault::From::ScreenHeight:
                return SingleText(environment_.screen.height / byDefault.divisor);
            case SettingDefault::From::CurrentFolder:
                return environment_.currentFolder;
            case SettingDefault::From::FirstStartExtensionList:
                return std::string(firstStart_.UsrOptExt);
            case SettingDefault::From::FirstStartExtensionSwitch:
                return FlagText(firstStart_.EnableUsrOptExt);
        }
        return {};
    }

    std::string Text(std::string_view key, std::string_view defaultValue,
                     int size = kSettingsValueSize) {
        std::string value =
            CutToBuffer(document_.Value(kSettingsSection, key).value_or(std::string()), size);
        if (value.empty() && !defaultValue.empty()) {
            value = defaultValue;
            document_.SetValue(kSettingsSection, key, defaultValue);
            pending_.emplace_back(key, defaultValue);
        }
        return value;
    }

    bool Flag(std::string_view key, const std::string& defaultText) {
        const auto fallback = ParseFlag(defaultText).value_or(false);
        return ParseFlag(Text(key, defaultText)).value_or(fallback);
    }

    // defaultText is a number; when it lies outside [min, max] itself (a default computed from
    // an unusually large screen), the nearest value inside stands in for it.
    int64_t Number(std::string_view key, const std::string& defaultText, int64_t min, int64_t max) {
        if (auto value = ParseWholeNumber(Text(key, defaultText), min, max)) return *value;
        double fallback = 0;
        std::from_chars(defaultText.data(), defaultText.data() + defaultText.size(), fallback);
        return RoundToRange(fallback, min, max);
    }

    // A number that must fit the range of Integer (a short or a long number).
    template <typename Integer>
    Integer Whole(std::string_view key, const std::string& defaultText) {
        using Range = std::numeric_limits<Integer>;
        return static_cast<Integer>(Number(key, defaultText, Range::min(), Range::max()));
    }

    IniFile file_;
    IniDocument document_;
    const SettingsEnvironment& environment_;
    const UserExtensionDefaults firstStart_;
    KeyValues pending_;
};

// Moves every dialog and main window position to a third of the screen when any of them lies
// beyond 90% of it, so that no window opens out of sight after a change of screen.
void BringPositionsOnScreen(const TwipsSize& screen, Settings& s) {
    // x > 0.9 * width, compared as 10x > 9 * width so that exactly 90% passes without any
    // rounding of 0.9.
    const auto beyond = [](int16_t position, double extent) {
        return 10.0 * position > 9.0 * extent;
    };
    const bool offScreen =
        beyond(s.frmMainx, screen.width) || beyond(s.frmDirSelx, screen.width) ||
        beyond(s.frmConfigx, screen.width) || beyond(s.frmMainy, screen.height) ||
        beyond(s.frmDirSely, screen.height) || beyond(s.frmConfigy, screen.height);
    if (!offScreen) return;
    const auto x = static_cast<int16_t>(RoundToRange(screen.width / 3, kShortMin, kShortMax));
    const auto y = static_cast<int16_t>(RoundToRange(screen.height / 3, kShortMin, kShortMax));
    s.frmMainx = s.frmDirSelx = s.frmConfigx = x;
    s.frmMainy = s.frmDirSely = s.frmConfigy = y;
}

}  // namespace

std::string SettingsProbeFailedTitle() {
    return FillIn(UiText("SettingsFile", "%1:設定ﾌｧｲﾙを更新できません"), {kProgramName});
}

std::string SettingsProbeFailedMessage() {
    // %1 is the settings file's name, %2 the program's.
    return FillIn(
        UiText("SettingsFile",
               "警告: 設定ﾌｧｲﾙ(%1)を更新できませんでした。\r\n"
               "原因: 設定ﾌｧｲﾙが読み取り専用になっている。あるいは、"
               "CD-ROMや、書込み禁止のﾌﾛｯﾋﾟｰから起動しようとした。\r\n"
               "対策: Rondkea.exeだけをﾊｰﾄﾞﾃﾞｨｽｸの別の場所にｺﾋﾟｰして再度起動してみて下さい。\r\n"
               "\r\n"
               "%2の起動を継続しますか？"),
        {SettingsFileName(), kProgramName});
}

std::string ReadIniValue(std::string_view section, std::string_view key,
                         std::string_view defaultValue, const std::string& file, int size) {
    std::string value = IniFile(file).ReadValue(section, key, size);
    if (value.empty() && !defaultValue.empty()) {
        value = defaultValue;
        WriteIniValue(section, key, defaultValue, file);
    }
    return value;
}

bool WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::string& file) {
    return IniFile(file).WriteValue(section, key, value);
}

std::string SettingsFile::ReadSetting(std::string_view key, std::string_view defaultValue) {
    return ReadIniValue(kSettingsSection, key, defaultValue, path_, ValueSizeOf(key));
}

bool SettingsFile::WriteSetting(std::string_view key, std::string_view value) {
    return WriteIniValue(kSettingsSection, key, value, path_);
}

int SettingsFile::RemoveStaleTemporaryFiles() { return rondeka::RemoveStaleTemporaryFiles(path_); }

bool SettingsFile::ProbeSettingsFile(const std::string& timeOfDay) {
    try {
        return WriteSetting(SettingRowOf(SettingsProbe{}).key, timeOfDay);
    } catch (...) {
        return false;  // whatever went wrong, the file cannot be relied upon
    }
}

void SettingsFile::ReadAllSettings(const SettingsEnvironment& environment, Settings& s,
                                   MediaTypeTable& table) {
    BatchReader read(path_, environment);
    for (const SettingRow& row : SettingTable()) read.Read(row, s, table);

    // The rules on the values read change nothing in the file, and each uses only keys read
    // before its own place in the order, so they can all run once every key has been read.
    BringPositionsOnScreen(environment.screen, s);
    // -1 stands for "not sized yet": the width that fits the toolbar as it will be shown.
    if (s.LastFreeSizeWidth == -1) s.LastFreeSizeWidth = main_window_layout::BaseWidth(s.ShowSaiseiControl);
    s.UsrOptExt = ToUpperAscii(s.UsrOptExt);

    read.Flush();
}

bool SettingsFile::WriteAllSettings(const SettingsEnvironment& environment,
                                    const TwipsRect& mainWindow, const Settings& s,
                                    const MediaTypeTable& table) {
    KeyValues values;
    const auto put = [&values](std::string_view key, std::string value) {
        values.emplace_back(key, std::move(value));
    };
    for (const SettingRow* row : SettingWriteOrder()) {
        // Where the main window really is now, not where it was placed at start-up.
        if (row->field == SettingField(&Settings::frmMainx)) {
            put(row->key, SingleText(mainWindow.left));
            continue;
        }
        if (row->field == SettingField(&Settings::frmMainy)) {
            put(row->key, SingleText(mainWindow.top));
            continue;
        }
        std::visit(
            Overloaded{
                [&](MediaTypeFlags) {
                    for (const MediaTypeGroup& group : table) {
                        put(group.Caption, FlagText(group.Enabled));
                    }
                },
                [&](VersionNumber version) { put(row->key, std::to_string(version.number)); },
                [&](ProgramFileName) { put(row->key, environment.programName); },
                [&](const auto&) { put(row->key, *HeldText(*row, s)); },
            },
            row->field);
    }
    return IniFile(path_).WriteValues(kSettingsSection, values);
}

bool SettingsFile::WriteSetting(const Settings& settings, const SettingField& field) {
    const SettingRow& row = SettingRowOf(field);
    return WriteSetting(row.key, HeldText(row, settings).value());
}

}  // namespace rondeka
