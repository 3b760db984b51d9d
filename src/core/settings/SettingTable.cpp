#include "core/settings/SettingTable.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "core/settings/Overloaded.h"
#include "core/settings/SettingValues.h"

namespace rondeka {

namespace {

using From = SettingDefault::From;

constexpr SettingDefault Fixed(std::string_view text) { return {From::Text, text, 1}; }
constexpr SettingDefault ScreenWidthOver(int divisor) { return {From::ScreenWidth, {}, divisor}; }
constexpr SettingDefault ScreenHeightOver(int divisor) { return {From::ScreenHeight, {}, divisor}; }
constexpr SettingDefault FolderAtStart() { return {From::CurrentFolder, {}, 1}; }
// The user's own extensions: today's common formats, switched on, in a file that holds neither
// key; empty and off otherwise.
constexpr SettingDefault FirstStartList() { return {From::FirstStartExtensionList, {}, 1}; }
constexpr SettingDefault FirstStartSwitch() { return {From::FirstStartExtensionSwitch, {}, 1}; }
constexpr SettingDefault kUnread{};

// The closing step's place of a key: 1 to 4 only after a play, then 5 to 8 every time.
constexpr ClosingWrite AfterAPlay(int place) { return {ClosingWrite::When::AfterAPlay, place}; }
constexpr ClosingWrite AtEveryClose(int place) { return {ClosingWrite::When::Always, place}; }

using S = Settings;

// The place column is the key's place in WriteAllSettings' order (0, kNotWrittenByWriteAll: not
// stored by it); the closing column, where there is one, the key's place in the closing step;
// the last, given for paths alone, how much of the value a read keeps (kSettingsValueSize where
// it is not given).
// clang-format off
constexpr SettingRow kRows[] = {
    // key                             field                               default             place closing        size
    // Written by the probe before reading begins: the first key of a new file.
    {"Hello",                          SettingsProbe{},                    kUnread,             0},
    {"MajorVersion",                   VersionNumber{1},                  Fixed("0"),          25},
    {"MinorVersion",                   VersionNumber{0},                  Fixed("0"),          26},
    {"RevisionVersion",                VersionNumber{262},                Fixed("0"),          27},
    // AVI, MPG, MOV on; MP3, WAV, MP2, MID, AU, AIF, IVF, ASF, QT, MPEG, MPE off.
    {"",                               MediaTypeFlags{3},                  kUnread,             1},
    {"kaifolder",                      &S::kaifolder,                      Fixed("True"),       4},
    {"screensize",                     &S::screensize,                     Fixed("0"),          5},
    {"tabnumber",                      &S::tabnumber,                      Fixed("0"),          6},
    {"dirpath",                        &S::dirpath,                        FolderAtStart(),     7,  {},            kPathValueSize},
    {"LastPath",                       &S::LastPath,                       FolderAtStart(),     0,  AfterAPlay(2), kPathValueSize},
    {"LastFileName",                   &S::LastFileName,                   Fixed(""),           0,  AfterAPlay(1), kPathValueSize},
    {"showdisplay",                    &S::showdisplay,                    Fixed("False"),      8},
    {"showtracker",                    &S::showtracker,                    Fixed("False"),      9},
    // WriteAllSettings stores where the main window is, not these two.
    {"frmMainx",                       &S::frmMainx,                       ScreenWidthOver(5),  10},
    {"frmMainy",                       &S::frmMainy,                       ScreenHeightOver(7), 11},
    {"frmDirSelx",                     &S::frmDirSelx,                     ScreenWidthOver(4),  12},
    {"frmDirSely",                     &S::frmDirSely,                     ScreenHeightOver(6), 13},
    {"frmConfigx",                     &S::frmConfigx,                     ScreenWidthOver(4),  14},
    {"frmConfigy",                     &S::frmConfigy,                     ScreenHeightOver(6), 15},
    {"FileListFormWidth",              &S::FileListFormWidth,              Fixed("0"),          16, AtEveryClose(5)},
    {"FileListFormHeight",             &S::FileListFormHeight,             Fixed("0"),          17, AtEveryClose(6)},
    {"FileListFormTop",                &S::FileListFormTop,                Fixed("0"),          18, AtEveryClose(7)},
    {"FileListFormLeft",               &S::FileListFormLeft,               Fixed("0"),          19, AtEveryClose(8)},
    {"jyunjyo",                        &S::jyunjyo,                        Fixed("0"),          20},
    {"repeat",                         &S::repeat,                         Fixed("0"),          21},
    {"nijyukidouboushi",               &S::nijyukidouboushi,               Fixed("True"),       22},
    {"fullpath",                       &S::fullpath,                       Fixed("False"),      23},
    {"ShowVBErrMsg",                   &S::ShowVBErrMsg,                   Fixed("False"),      24},
    {"WindowTemae",                    &S::WindowTemae,                    Fixed("False"),      29},
    {"ShowSaiseiControl",              &S::ShowSaiseiControl,              Fixed("True"),       30},
    // -1: not sized yet; reading turns it into the base width for the toolbar.
    {"LastFreeSizeWidth",              &S::LastFreeSizeWidth,              Fixed("-1"),         0,  AfterAPlay(3)},
    {"LastFreeSizeHeight",             &S::LastFreeSizeHeight,             Fixed("1500"),       0,  AfterAPlay(4)},
    {"ShowEndMsg",                     &S::ShowEndMsg,                     Fixed("True"),       31},
    {"ShowFileListAuto",               &S::ShowFileListAuto,               Fixed("False"),      32},
    {"ShowFullPathFileNameAtFileList", &S::ShowFullPathFileNameAtFileList, Fixed("False"),      33},
    {"ShowRenbanAtFileList",           &S::ShowRenbanAtFileList,           Fixed("False"),      34},
    {"ShowFileSizeAtFileList",         &S::ShowFileSizeAtFileList,         Fixed("False"),      35},
    // Held in upper case.
    {"UsrOptExt",                      &S::UsrOptExt,                      FirstStartList(),    2},
    {"EnableUsrOptExt",                &S::EnableUsrOptExt,                FirstStartSwitch(),  3},
    // Written only.
    {"EXEName",                        ProgramFileName{},                  kUnread,             28},
};
// clang-format on

constexpr char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

constexpr bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

// Every key (the file matches keys in any letter case) and every field on one row only.
constexpr bool EachKeyAndFieldOnce() {
    for (auto a = std::begin(kRows); a != std::end(kRows); ++a) {
        for (auto b = std::next(a); b != std::end(kRows); ++b) {
            if (SameKey(a->key, b->key) || a->field == b->field) return false;
        }
    }
    return true;
}
static_assert(EachKeyAndFieldOnce(), "a key or a Settings member has two rows");

// The places of the written rows are 1, 2, ... without a gap or a place taken twice.
constexpr bool WritePlacesCountFromOne() {
    int written = 0;
    for (const SettingRow& row : kRows) written += row.writePlace != kNotWrittenByWriteAll;
    for (int place = 1; place <= written; ++place) {
        const auto holders =
            std::count_if(std::begin(kRows), std::end(kRows),
                          [place](const SettingRow& row) { return row.writePlace == place; });
        if (holders != 1) return false;
    }
    return true;
}
static_assert(WritePlacesCountFromOne(), "the write places must number the written rows 1, 2, ...");

// The same of the closing step's places.
constexpr bool ClosingPlacesCountFromOne() {
    int written = 0;
    for (const SettingRow& row : kRows) written += row.closing.when != ClosingWrite::When::Never;
    for (int place = 1; place <= written; ++place) {
        const auto holders =
            std::count_if(std::begin(kRows), std::end(kRows),
                          [place](const SettingRow& row) { return row.closing.place == place; });
        if (holders != 1) return false;
    }
    return true;
}
static_assert(ClosingPlacesCountFromOne(),
              "the closing places must number the rows the closing step writes 1, 2, ...");

}  // namespace

std::span<const SettingRow> SettingTable() { return kRows; }

const std::vector<const SettingRow*>& SettingWriteOrder() {
    static const std::vector<const SettingRow*> order = [] {
        std::vector<const SettingRow*> rows;
        for (const SettingRow& row : kRows) {
            if (row.writePlace != kNotWrittenByWriteAll) rows.push_back(&row);
        }
        std::sort(rows.begin(), rows.end(), [](const SettingRow* a, const SettingRow* b) {
            return a->writePlace < b->writePlace;
        });
        return rows;
    }();
    return order;
}

const std::vector<const SettingRow*>& SettingClosingOrder() {
    static const std::vector<const SettingRow*> order = [] {
        std::vector<const SettingRow*> rows;
        for (const SettingRow& row : kRows) {
            if (row.closing.when != ClosingWrite::When::Never) rows.push_back(&row);
        }
        std::sort(rows.begin(), rows.end(), [](const SettingRow* a, const SettingRow* b) {
            return a->closing.place < b->closing.place;
        });
        return rows;
    }();
    return order;
}

int ValueSizeOf(std::string_view key) {
    for (const SettingRow& row : kRows) {
        if (!row.key.empty() && SameKey(row.key, key)) return row.valueSize;
    }
    return kSettingsValueSize;
}

const SettingRow& SettingRowOf(const SettingField& field) {
    for (const SettingRow& row : kRows) {
        if (row.field == field) return row;
    }
    throw std::invalid_argument("no row of the settings table holds this field");
}

std::optional<std::string> HeldText(const SettingRow& row, const Settings& s) {
    using Text = std::optional<std::string>;
    return std::visit(
        Overloaded{
            [&](bool Settings::*flag) -> Text { return FlagText(s.*flag); },
            [&](int16_t Settings::*number) -> Text { return std::to_string(s.*number); },
            [&](int32_t Settings::*number) -> Text { return std::to_string(s.*number); },
            [&](std::string Settings::*text) -> Text { return s.*text; },
            [](const auto&) -> Text { return std::nullopt; },
        },
        row.field);
}

}  // namespace rondeka
