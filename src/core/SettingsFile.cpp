#include "core/SettingsFile.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "core/AsciiText.h"
#include "core/AtomicFile.h"
#include "core/FirstStartExtensions.h"
#include "core/IniDocument.h"
#include "core/IniFile.h"
#include "core/SettingValues.h"
#include "core/Settings.h"

namespace rondeka {

namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

constexpr int64_t kShortMin = std::numeric_limits<int16_t>::min();
constexpr int64_t kShortMax = std::numeric_limits<int16_t>::max();
constexpr int64_t kLongMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kLongMax = std::numeric_limits<int32_t>::max();

// The width of the resizable main window when the file holds -1: wide enough for the toolbar
// with or without its playback buttons.
constexpr int32_t kFreeWidthWithPlaybackButtons = 4700;
constexpr int32_t kFreeWidthWithoutPlaybackButtons = 2105;

// Reads keys from the settings file as it stood when reading began, the way ReadSetting does,
// but gathers the defaults that ReadSetting would write at once so that Flush writes them in
// one go. The document is updated as well, so a later read sees a default written earlier.
class BatchReader {
public:
    explicit BatchReader(const std::string& path) : file_(path), document_(file_.Load()) {}

    // The file as it stands now: before the first read, as it stood on disk.
    const IniDocument& Document() const { return document_; }

    std::string Text(std::string_view key, std::string_view defaultValue) {
        std::string value = CutToBuffer(
            document_.Value(kSettingsSection, key).value_or(std::string()), kSettingsValueSize);
        if (value.empty() && !defaultValue.empty()) {
            value = defaultValue;
            document_.SetValue(kSettingsSection, key, defaultValue);
            pending_.emplace_back(key, defaultValue);
        }
        return value;
    }

    bool Flag(std::string_view key, bool defaultValue) {
        return ParseFlag(Text(key, FlagText(defaultValue))).value_or(defaultValue);
    }

    // defaultText is a number; when it lies outside [min, max] itself (a default computed from
    // an unusually large screen), the nearest value inside stands in for it.
    int64_t Number(std::string_view key, const std::string& defaultText, int64_t min, int64_t max) {
        if (auto value = ParseWholeNumber(Text(key, defaultText), min, max)) return *value;
        double fallback = 0;
        std::from_chars(defaultText.data(), defaultText.data() + defaultText.size(), fallback);
        return RoundToRange(fallback, min, max);
    }

    int16_t Short(std::string_view key, const std::string& defaultText, int64_t min = kShortMin,
                  int64_t max = kShortMax) {
        return static_cast<int16_t>(Number(key, defaultText, min, max));
    }

    int32_t Long(std::string_view key, const std::string& defaultText) {
        return static_cast<int32_t>(Number(key, defaultText, kLongMin, kLongMax));
    }

    void Flush() {
        if (!pending_.empty()) file_.WriteValues(kSettingsSection, pending_);
        pending_.clear();
    }

private:
    IniFile file_;
    IniDocument document_;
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

std::string NumberText(int64_t value) { return std::to_string(value); }

}  // namespace

std::string SettingsProbeFailedMessage() {
    constexpr std::string_view kLines[] = {
        "警告: 設定ﾌｧｲﾙ(Rondeka.ini)を更新できませんでした。",
        "原因: 設定ﾌｧｲﾙが読み取り専用になっている。あるいは、"
        "CD-ROMや、書込み禁止のﾌﾛｯﾋﾟｰから起動しようとした。",
        "対策: Rondkea.exeだけをﾊｰﾄﾞﾃﾞｨｽｸの別の場所にｺﾋﾟｰして再度起動してみて下さい。",
        "",
        "Rondekaの起動を継続しますか？",
    };
    std::string message;
    for (size_t i = 0; i < std::size(kLines); ++i) {
        if (i > 0) message += "\r\n";
        message += kLines[i];
    }
    return message;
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
    return ReadIniValue(kSettingsSection, key, defaultValue, path_, kSettingsValueSize);
}

bool SettingsFile::WriteSetting(std::string_view key, std::string_view value) {
    return WriteIniValue(kSettingsSection, key, value, path_);
}

int SettingsFile::RemoveStaleTemporaryFiles() { return rondeka::RemoveStaleTemporaryFiles(path_); }

bool SettingsFile::ProbeSettingsFile(const std::string& timeOfDay) {
    try {
        return WriteSetting("Hello", timeOfDay);
    } catch (...) {
        return false;  // whatever went wrong, the file cannot be relied upon
    }
}

void SettingsFile::ReadAllSettings(const SettingsEnvironment& environment, Settings& s,
                                   MediaTypeTable& table) {
    BatchReader read(path_);
    const TwipsSize& screen = environment.screen;
    const std::string& here = environment.currentFolder;
    // Decided before any default is written: reading UsrOptExt with its first-start default
    // puts that key into the document before EnableUsrOptExt is read.
    const UserExtensionDefaults userExtensions = FirstStartUserExtensions(read.Document());

    // The stored version is not used; reading it puts the keys first in a new file.
    read.Short("MajorVersion", "0");
    read.Short("MinorVersion", "0");
    read.Short("RevisionVersion", "0");

    for (size_t row = 0; row < table.size(); ++row) {
        // Only the first three groups (AVI, MPG, MOV) are on in a new file.
        table[row].Enabled = read.Flag(table[row].Caption, row < 3);
    }

    s.kaifolder = read.Flag("kaifolder", true);
    s.screensize = read.Short("screensize", "0");
    s.tabnumber = read.Short("tabnumber", "0");
    s.dirpath = read.Text("dirpath", here);
    s.LastPath = read.Text("LastPath", here);
    s.LastFileName = read.Text("LastFileName", "");
    s.showdisplay = read.Flag("showdisplay", false);
    s.showtracker = read.Flag("showtracker", false);
    s.frmMainx = read.Short("frmMainx", SingleText(screen.width / 5));
    s.frmMainy = read.Short("frmMainy", SingleText(screen.height / 7));
    s.frmDirSelx = read.Short("frmDirSelx", SingleText(screen.width / 4));
    s.frmDirSely = read.Short("frmDirSely", SingleText(screen.height / 6));
    s.frmConfigx = read.Short("frmConfigx", SingleText(screen.width / 4));
    s.frmConfigy = read.Short("frmConfigy", SingleText(screen.height / 6));
    s.FileListFormWidth = read.Long("FileListFormWidth", "0");
    s.FileListFormHeight = read.Long("FileListFormHeight", "0");
    s.FileListFormTop = read.Long("FileListFormTop", "0");
    s.FileListFormLeft = read.Long("FileListFormLeft", "0");

    BringPositionsOnScreen(screen, s);

    s.jyunjyo = read.Short("jyunjyo", "0");
    s.repeat = read.Short("repeat", "0");
    s.nijyukidouboushi = read.Flag("nijyukidouboushi", true);
    s.fullpath = read.Flag("fullpath", false);
    s.ShowVBErrMsg = read.Flag("ShowVBErrMsg", false);
    s.WindowTemae = read.Flag("WindowTemae", false);
    s.ShowSaiseiControl = read.Flag("ShowSaiseiControl", true);

    // -1 stands for "not sized yet": the width that fits the toolbar as it will be shown.
    s.LastFreeSizeWidth = read.Long("LastFreeSizeWidth", "-1");
    if (s.LastFreeSizeWidth == -1) {
        s.LastFreeSizeWidth =
            s.ShowSaiseiControl ? kFreeWidthWithPlaybackButtons : kFreeWidthWithoutPlaybackButtons;
    }

    s.LastFreeSizeHeight = read.Long("LastFreeSizeHeight", "1500");
    s.ShowEndMsg = read.Flag("ShowEndMsg", true);
    s.ShowFileListAuto = read.Flag("ShowFileListAuto", false);
    s.ShowFullPathFileNameAtFileList = read.Flag("ShowFullPathFileNameAtFileList", false);
    s.ShowRenbanAtFileList = read.Flag("ShowRenbanAtFileList", false);
    s.ShowFileSizeAtFileList = read.Flag("ShowFileSizeAtFileList", false);
    s.UsrOptExt = ToUpperAscii(read.Text("UsrOptExt", userExtensions.UsrOptExt));
    s.EnableUsrOptExt = read.Flag("EnableUsrOptExt", userExtensions.EnableUsrOptExt);

    read.Flush();
}

bool SettingsFile::WriteAllSettings(const SettingsEnvironment& environment,
                                    const TwipsRect& mainWindow, const Settings& s,
                                    const MediaTypeTable& table) {
    KeyValues values;
    const auto put = [&values](std::string_view key, std::string value) {
        values.emplace_back(key, std::move(value));
    };

    for (const MediaTypeGroup& group : table) put(group.Caption, FlagText(group.Enabled));

    put("UsrOptExt", s.UsrOptExt);
    put("EnableUsrOptExt", FlagText(s.EnableUsrOptExt));
    put("kaifolder", FlagText(s.kaifolder));
    put("screensize", NumberText(s.screensize));
    put("tabnumber", NumberText(s.tabnumber));
    put("dirpath", s.dirpath);
    put("showdisplay", FlagText(s.showdisplay));
    put("showtracker", FlagText(s.showtracker));

    // Where the main window really is now, not where it was placed at start-up.
    put("frmMainx", SingleText(mainWindow.left));
    put("frmMainy", SingleText(mainWindow.top));

    put("frmDirSelx", NumberText(s.frmDirSelx));
    put("frmDirSely", NumberText(s.frmDirSely));
    put("frmConfigx", NumberText(s.frmConfigx));
    put("frmConfigy", NumberText(s.frmConfigy));
    put("FileListFormWidth", NumberText(s.FileListFormWidth));
    put("FileListFormHeight", NumberText(s.FileListFormHeight));
    put("FileListFormTop", NumberText(s.FileListFormTop));
    put("FileListFormLeft", NumberText(s.FileListFormLeft));
    put("jyunjyo", NumberText(s.jyunjyo));
    put("repeat", NumberText(s.repeat));
    put("nijyukidouboushi", FlagText(s.nijyukidouboushi));
    put("fullpath", FlagText(s.fullpath));
    put("ShowVBErrMsg", FlagText(s.ShowVBErrMsg));

    put("MajorVersion", NumberText(kMajorVersion));
    put("MinorVersion", NumberText(kMinorVersion));
    put("RevisionVersion", NumberText(kRevisionVersion));

    put("EXEName", environment.programName);
    put("WindowTemae", FlagText(s.WindowTemae));
    put("ShowSaiseiControl", FlagText(s.ShowSaiseiControl));
    put("ShowEndMsg", FlagText(s.ShowEndMsg));
    put("ShowFileListAuto", FlagText(s.ShowFileListAuto));
    put("ShowFullPathFileNameAtFileList", FlagText(s.ShowFullPathFileNameAtFileList));
    put("ShowRenbanAtFileList", FlagText(s.ShowRenbanAtFileList));
    put("ShowFileSizeAtFileList", FlagText(s.ShowFileSizeAtFileList));

    return IniFile(path_).WriteValues(kSettingsSection, values);
}

}  // namespace rondeka
