#pragma once
// Every key of the settings file, written once: the key, what it holds in memory, its default,
// and its place in the two orders the file needs. The rows stand in the order in which the keys
// enter a new file: the probe's key, then every key in the order ReadAllSettings reads them;
// writePlace numbers the keys in the order in which WriteAllSettings stores them. The probe,
// the first start's rule, reading, writing and the single writes of the closing steps all go
// through this table; code that writes one setting names its Settings member, never its key.
//
// A new setting is one member of Settings and one row here. It goes last in both orders: a
// file written before it existed gets the new key at its end anyway.

#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/settings/Settings.h"

namespace rondeka {

// The media type groups' Enabled flags: one key per group, named by its Caption, in the
// groups' row order. The first onInANewFile groups are on when their key is missing.
struct MediaTypeFlags {
    int onInANewFile = 0;
    bool operator==(const MediaTypeFlags&) const = default;
};

// One of the program's version numbers: read and not kept, written as number.
struct VersionNumber {
    int16_t number = 0;
    bool operator==(const VersionNumber&) const = default;
};

// The running program's file name without its extension: written, never read.
struct ProgramFileName {
    bool operator==(const ProgramFileName&) const = default;
};

// The probe's key: the time of day is written under it at start-up, before anything is read,
// to learn whether the file can be written at all. Never read.
struct SettingsProbe {
    bool operator==(const SettingsProbe&) const = default;
};

// What a row holds: a Settings member of one of the four kinds of value (a flag, a short or
// long number, a text), or one of the four kinds of row above that fill no member.
using SettingField =
    std::variant<bool Settings::*, int16_t Settings::*, int32_t Settings::*,
                 std::string Settings::*, MediaTypeFlags, VersionNumber, ProgramFileName,
                 SettingsProbe>;

// The value a key takes, and writes back, when it is missing or empty.
struct SettingDefault {
    enum class From {
        Text,          // text itself
        ScreenWidth,   // the screen's width in twips / divisor, as a single-precision number's text
        ScreenHeight,  // the same of the screen's height
        CurrentFolder,  // the process's current folder at start-up
        // The user's own extensions and their switch on a first start (FirstStartExtensions).
        FirstStartExtensionList,
        FirstStartExtensionSwitch,
    };
    From from = From::Text;
    std::string_view text;
    int divisor = 1;

    // The user's own extensions and their switch: whether a file holds either key decides both.
    constexpr bool FromFirstStart() const {
        return from == From::FirstStartExtensionList || from == From::FirstStartExtensionSwitch;
    }
};

// The place of a key that WriteAllSettings does not store.
inline constexpr int kNotWrittenByWriteAll = 0;

// How much of a value a read keeps, as the size of a buffer that also holds the end of the
// text: 255 bytes of every value, but for a path, which keeps as many as the platform allows in
// a path (4095: a 255-byte path would not bring the user back to a file in a deep folder, or in
// one with a long Japanese name). No cut splits a UTF-8 character (see CutToBuffer).
inline constexpr int kSettingsValueSize = 256;
inline constexpr int kPathValueSize = PATH_MAX;

// Whether the main window's closing step writes a key, one by one after WriteAllSettings, and
// in which place: the last-play keys only when a file was played or named (LastFileName is not
// empty), the play list window's place every time.
struct ClosingWrite {
    enum class When { Never, AfterAPlay, Always };
    When when = When::Never;
    int place = 0;  // 1 for the first key the closing step writes
};

struct SettingRow {
    std::string_view key;  // empty for MediaTypeFlags, whose keys are the groups' captions
    SettingField field;
    SettingDefault byDefault;  // not used by MediaTypeFlags, ProgramFileName and SettingsProbe
    int writePlace;            // 1 for the first key WriteAllSettings stores
    ClosingWrite closing{};
    int valueSize = kSettingsValueSize;
};

// Every row, in reading order.
std::span<const SettingRow> SettingTable();

// The rows that WriteAllSettings stores, in its order.
const std::vector<const SettingRow*>& SettingWriteOrder();

// The rows that the closing step writes, in its order.
const std::vector<const SettingRow*>& SettingClosingOrder();

// The row of a Settings member; std::invalid_argument for a field that has no row.
const SettingRow& SettingRowOf(const SettingField& field);

// The valueSize of key's row (keys match in any letter case); kSettingsValueSize for a key
// without a row of its own (the media type groups' captions, Hello).
int ValueSizeOf(std::string_view key);

// The text under which the file stores the value that settings holds for the row's member:
// "True" or "False", decimal digits, or the text itself. Nothing for a row without a member.
std::optional<std::string> HeldText(const SettingRow& row, const Settings& settings);

}  // namespace rondeka
