#pragma once
// Where the settings dialog's controls stand and what they say: captions, tooltips, places and
// sizes in twips, each relative to its container (the dialog, a tab page or a frame). A tab
// page's places are measured from the tab control's top, as its tab strip were part of it.
// Where a caption did not fit its designed size under the dialog's font, the control was
// widened (or grown downwards) as little as needed; such sizes say so beside them.
// The texts are the Japanese ones, marked for translation: the dialog shows them through UiText
// with the context "ConfigDialog".

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "core/media/MediaTypeTable.h"
#include "core/program/ProgramIdentity.h"
#include "core/text/UiText.h"
#include "ui/settings/ConfigView.h"

namespace rondeka::config_layout {

struct Place {
    double left, top, width, height;
};

// The dialog's client area and its tab control.
constexpr double kDialogWidth = 6405, kDialogHeight = 4785;
constexpr Place kTabs{120, 120, 6135, 4095};
constexpr const char* kTabCaptions[kConfigTabCount] = {
    UiTextMark("ConfigDialog", "拡張子"),         UiTextMark("ConfigDialog", "サイズ"),
    UiTextMark("ConfigDialog", "表示"),           UiTextMark("ConfigDialog", "再生順序"),
    UiTextMark("ConfigDialog", "ショートカット"), UiTextMark("ConfigDialog", "バージョン")};

struct Frame {
    int tab;
    const char* caption;
    Place place;
};
// The frames of the tabs; frame 6 lies inside frame 5 (see kInnerFrameParent).
enum FrameIndex {
    kExtensionsFrame,
    kSizeFrame,
    kControlsFrame,
    kPlayListFrame,
    kMessagesFrame,
    kOrderAndSearchFrame,
    kRepeatFrame,
    kOrderFrame,
    kShortcutFrame,
    kAboutFrame,
    kFrameCount
};
constexpr Frame kFrames[kFrameCount] = {
    {0, UiTextMark("ConfigDialog", "再生対象とする拡張子"), {120, 420, 5895, 3495}},
    {1, UiTextMark("ConfigDialog", "動画再生時のウインドウサイズ"), {120, 480, 5895, 3495}},
    {2, UiTextMark("ConfigDialog", "コントロール"), {120, 480, 5895, 1335}},
    {2, UiTextMark("ConfigDialog", "再生リスト"), {120, 1920, 5895, 1095}},
    {2, UiTextMark("ConfigDialog", "確認メッセージ"), {120, 3120, 5895, 855}},
    {3, UiTextMark("ConfigDialog", "再生順序と検索方法"), {120, 480, 5895, 3495}},
    {3, UiTextMark("ConfigDialog", "繰返し"), {120, 240, 5655, 735}},  // inside 再生順序と検索方法
    {3,
     UiTextMark("ConfigDialog", "再生順序"),
     {120, 1080, 5655, 1815}},  // inside 再生順序と検索方法
    {4, UiTextMark("ConfigDialog", "ショートカット"), {120, 480, 5895, 3495}},
    {5, UiTextMark("ConfigDialog", "情報"), {120, 480, 5895, 3495}},
};
constexpr bool IsInnerFrame(int frame) { return frame == kRepeatFrame || frame == kOrderFrame; }

// Tab 0: the media type groups (boxes 0..13) and the user's own extensions (box 14). A box
// whose caption names more than its group's own caption has a caption of its own.
struct Captioned {
    const char* caption;
    const char* tip;  // null: none
    Place place;
};
constexpr const char* GroupCaption(int row) { return kBuiltInMediaTypes[row].caption; }
constexpr Captioned kExtensionBoxes[kExtensionBoxCount] = {
    {GroupCaption(0), UiTextMark("ConfigDialog", "ビデオクリップ"), {240, 240, 1515, 315}},
    {GroupCaption(1), UiTextMark("ConfigDialog", "ムービークリップ"), {240, 1320, 1515, 315}},
    {GroupCaption(2),
     UiTextMark("ConfigDialog", "ビデオクリップ（クイックタイム）"),
     {240, 600, 1515, 315}},
    // The design gives this box a blank after the group's caption.
    {"MP3 ", UiTextMark("ConfigDialog", "MP３ファイル"), {1800, 600, 1515, 315}},
    {GroupCaption(4), UiTextMark("ConfigDialog", "WAVEサウンド"), {1800, 960, 1515, 315}},
    {GroupCaption(5), nullptr, {1800, 240, 1515, 315}},
    {UiTextMark("ConfigDialog", "MID 、RMI"),
     UiTextMark("ConfigDialog", "MIDI　シーケンス"),
     {1800, 1320, 1755, 315}},
    {UiTextMark("ConfigDialog", "AU、SND"),
     UiTextMark("ConfigDialog", "サウンドクリップ"),
     {1800, 1680, 1155, 315}},  // 1095 wide
    {UiTextMark("ConfigDialog", "AIF、AIFC、AIFF"),
     UiTextMark("ConfigDialog", "サウンドクリップ"),
     {1800, 2400, 1875, 315}},
    {GroupCaption(9), UiTextMark("ConfigDialog", "Indeo ビデオファイル"), {1800, 2040, 1515, 315}},
    {GroupCaption(10), nullptr, {240, 2040, 1515, 315}},
    {GroupCaption(11),
     UiTextMark("ConfigDialog", "ビデオクリップ（クイックタイム）"),
     {240, 960, 1515, 315}},
    {GroupCaption(12), UiTextMark("ConfigDialog", "ムービークリップ"), {240, 1680, 1515, 315}},
    // Shown in three lines: one line would run into the AIF box beside it. Designed 1335 x 615
    // at 240, 2400.
    {UiTextMark("ConfigDialog", "MPE、MPV2、\nENC、M1V、\nMPA"),
     UiTextMark("ConfigDialog", "ムービークリップ"),
     {225, 2400, 1575, 810}},
    {"", nullptr, {3540, 240, 255, 315}},  // its tooltip is set while the dialog runs
};
constexpr Captioned kAddExtButton{UiTextMark("ConfigDialog", "その他の拡張子"),
                                  UiTextMark("ConfigDialog", "その他の拡張子を設定します"),
                                  {3840, 240, 1755, 345}};
constexpr Place kSelectAllButton{4320, 3000, 1455, 375};

// The label beside each setting that takes effect only from the next play list build.
constexpr const char* kNextBuildNote =
    UiTextMark("ConfigDialog", "（次回の再生リスト作成時から有効） ");
// Designed 2790 x 180 each; the one beside the sub-folder box stood at 2160.
constexpr Place kNextBuildNoteOnExtensions{2040, 0, 3105, 240};  // in 再生対象とする拡張子
constexpr Place kNextBuildNoteOnOrder{1080, 0, 3105, 240};       // in 再生順序
constexpr Place kNextBuildNoteOnSubfolders{2250, 3030, 3105, 240};  // in 再生順序と検索方法

// Tab 1: the screen size options, by their index.
constexpr Captioned kScreenSizeOptions[] = {
    {UiTextMark("ConfigDialog", "標準"), nullptr, {720, 480, 975, 255}},
    {UiTextMark("ConfigDialog", "標準サイズの2倍"), nullptr, {720, 1200, 1815, 255}},
    {UiTextMark("ConfigDialog", "フルスクリーン"),
     nullptr,
     {720, 1920, 1635, 255}},  // 1575 x 180; never chosen by the user
    {UiTextMark("ConfigDialog", "画面サイズの1/16"), nullptr, {2640, 480, 1935, 255}},
    {UiTextMark("ConfigDialog", "画面サイズの1/4"), nullptr, {2640, 1200, 1815, 255}},
    {UiTextMark("ConfigDialog", "画面サイズの1/2"), nullptr, {2640, 1920, 2175, 255}},
    {UiTextMark("ConfigDialog", "リサイズ可能にする"),
     nullptr,
     {720, 2640, 1995, 255}},  // 1935 wide
};
static_assert(static_cast<int>(std::size(kScreenSizeOptions)) ==
              OptionCount(ConfigOptions::screensize));
constexpr int kUnselectableScreenSize = 2;

// Tab 2 and tab 3's sub-folder box: check boxes bound to a flag, each in its frame.
struct BoundBox {
    ConfigCheck box;
    int frame;
    const char* caption;
    Place place;
};
constexpr BoundBox kBoundBoxes[] = {
    {ConfigCheck::fullpath,
     kControlsFrame,
     UiTextMark("ConfigDialog", "タイトルバーに表示されるファイル名をフルパスにする"),
     {480, 240, 4935, 255}},
    {ConfigCheck::ShowSaiseiControl,
     kControlsFrame,
     UiTextMark("ConfigDialog", "ツールバーに再生コントロールを表示する"),
     {480, 480, 3855, 255}},
    {ConfigCheck::showdisplay,
     kControlsFrame,
     UiTextMark("ConfigDialog", "再生時間を表示する"),
     {480, 720, 2295, 255}},
    {ConfigCheck::showtracker,
     kControlsFrame,
     UiTextMark("ConfigDialog", "スクロールバーを表示する"),
     {480, 960, 2655, 255}},
    {ConfigCheck::ShowFileListAuto,
     kPlayListFrame,
     UiTextMark("ConfigDialog", "再生開始と同時に自動で再生リスト画面を表示する"),
     {480, 240, 4515, 255}},  // 4335 wide
    {ConfigCheck::ShowFullPathFileNameAtFileList,
     kPlayListFrame,
     UiTextMark("ConfigDialog", "再生リスト画面に表示されるファイル名をフルパスにする"),
     {480, 480, 5070, 255}},  // 4935 wide
    {ConfigCheck::ShowRenbanAtFileList,
     kPlayListFrame,
     UiTextMark("ConfigDialog", "番号を表示する"),
     {480, 720, 1695, 255}},
    {ConfigCheck::ShowFileSizeAtFileList,
     kPlayListFrame,
     UiTextMark("ConfigDialog", "ファイルサイズを表示する"),
     {2280, 720, 2535, 255}},  // 2415 wide
    {ConfigCheck::nijyukidouboushi,
     kMessagesFrame,
     UiTextMark("ConfigDialog", "2重起動時に確認メッセージを表示する"),
     {480, 240, 3540, 255}},  // 3495 wide
    {ConfigCheck::ShowEndMsg,
     kMessagesFrame,
     UiTextMark("ConfigDialog", "全ファイル再生終了時に確認メッセージを表示する"),
     {480, 480, 4695, 255}},
    {ConfigCheck::kaifolder,
     kOrderAndSearchFrame,
     UiTextMark("ConfigDialog", "下位フォルダも検索"),
     {240, 3000, 1995, 255}},  // 1875
};

// Tab 3: the repeat and play order options, by their index. The repeat options were designed
// 180 high, 1215, 1215 and 1575 wide, the last at 3960 (it now ends where its frame does).
constexpr Captioned kRepeatOptions[] = {
    {UiTextMark("ConfigDialog", "リピートなし"), nullptr, {240, 360, 1455, 255}},
    {UiTextMark("ConfigDialog", "リピート　１"), nullptr, {1920, 360, 1455, 255}},
    {UiTextMark("ConfigDialog", "リピート　オール"), nullptr, {3780, 360, 1815, 255}},
};
constexpr Captioned kOrderOptions[] = {
    {UiTextMark("ConfigDialog", "発見順"), nullptr, {240, 360, 975, 255}},
    {UiTextMark("ConfigDialog", "ﾗﾝﾀﾞﾑ"), nullptr, {240, 720, 855, 255}},
    {UiTextMark("ConfigDialog", "新しいものから"), nullptr, {3960, 360, 1635, 255}},  // 1455 wide
    {UiTextMark("ConfigDialog", "古いものから"), nullptr, {3960, 720, 1455, 255}},    // 1335 wide
    {UiTextMark("ConfigDialog", "ﾌｧｲﾙｻｲｽﾞ大から"), nullptr, {1920, 360, 1695, 255}},
    {UiTextMark("ConfigDialog", "ﾌｧｲﾙｻｲｽﾞ小から"), nullptr, {1920, 720, 1695, 255}},
    {UiTextMark("ConfigDialog", "ﾌｧｲﾙ名(ﾌﾙﾊﾟｽ)順"), nullptr, {240, 1080, 1755, 255}},
    {UiTextMark("ConfigDialog", "ﾌｧｲﾙ名(ﾌﾟﾙﾊﾟｽ)逆順"), nullptr, {240, 1440, 2055, 255}},
};
static_assert(static_cast<int>(std::size(kRepeatOptions)) == OptionCount(ConfigOptions::repeat));
static_assert(static_cast<int>(std::size(kOrderOptions)) == OptionCount(ConfigOptions::jyunjyo));

// Tab 4: the keyboard shortcuts, for reading only: a caption and a bordered key label a row.
struct ShortcutRow {
    const char* caption;
    const char* keys;
    double top;
};
constexpr ShortcutRow kShortcutRows[] = {
    {UiTextMark("ConfigDialog", "次のﾌｧｲﾙヘ"), UiTextMark("ConfigDialog", "＋, PageDown"), 360},
    {UiTextMark("ConfigDialog", "前のﾌｧｲﾙヘ"), UiTextMark("ConfigDialog", "－, PageUp"), 720},
    {UiTextMark("ConfigDialog", "早送リ"), "Ctrl", 1080},
    {UiTextMark("ConfigDialog", "巻き戻し"), "Shift", 1440},
    {UiTextMark("ConfigDialog", "今のﾌｧｲﾙを頭から"), "BackSpace", 1800},
    {UiTextMark("ConfigDialog", "ﾌｧｲﾙﾘｽﾄを表示"), "F12", 2160},
    {UiTextMark("ConfigDialog", "緊急終了"), "F9, F11", 2520},
};
constexpr double kShortcutCaptionLeft = 360, kShortcutCaptionWidth = 1455;
constexpr double kShortcutKeyLeft = 1920, kShortcutKeyWidth = 1695;
constexpr double kShortcutRowHeight = 285;
constexpr const char* kShortcutNote =
    UiTextMark("ConfigDialog", "（注2） 上記ショートカットはファイル再生中のみ機能します");
constexpr Place kShortcutNotePlace{240, 3120, 5535, 255};

// Tab 5, the about page.
constexpr Place kIconPlace{240, 360, 480, 480};
constexpr double kTextLeft = 960;
constexpr double kNameTop = 360, kMakerTop = 840, kMakerSecondTop = 1200, kVersionTop = 1560;
// The about page's name: the program's name (the identity's) and a blank after it.
inline constexpr auto kProgramNameText = [] {
    constexpr std::string_view name = rondeka::kProgramName;
    std::array<char, name.size() + 2> text{};  // the name, the blank and the closing zero
    std::copy(name.begin(), name.end(), text.begin());
    text[name.size()] = ' ';
    return text;
}();
constexpr const char* kProgramName = kProgramNameText.data();
// The about page's version: "Ver", the program's version and two blanks.
constexpr std::string_view kVersionPrefix = "Ver";
constexpr std::string_view kVersionSuffix = "  ";
// The team's notice; %1 is the program's name.
constexpr const char* kMakerNotice = UiTextMark("ConfigDialog", "%1 開発チーム");
constexpr const char* kMakerSecondNotice =
    UiTextMark("ConfigDialog", "このソフトウェアは無保証です。");
// The program's name and version are drawn in navy.
constexpr int kAboutRed = 0x00, kAboutGreen = 0x00, kAboutBlue = 0x80;

// Outside the tab control.
constexpr Captioned kShowVbErrBox{
    UiTextMark("ConfigDialog", "管理者用"), nullptr, {360, 4320, 1215, 255}};  // never visible
constexpr Captioned kOkButton{
    "OK", UiTextMark("ConfigDialog", "設定を反映してこの画面を閉じます"), {2400, 4320, 1215, 375}};
constexpr Captioned kCancelButton{UiTextMark("ConfigDialog", "キャンセル"),
                                  UiTextMark("ConfigDialog", "設定を反映せずにこの画面を閉じます"),
                                  {3720, 4320, 1215, 375}};
constexpr Captioned kApplyButton{UiTextMark("ConfigDialog", "適用"),
                                 UiTextMark("ConfigDialog", "設定を反映します"),
                                 {5040, 4320, 1215, 375}};

// English only: the controls whose English caption needs more room than its Japanese one had,
// by their Japanese caption, with their place in English (the Japanese width beside it).
struct EnglishPlace {
    std::string_view caption;
    Place place;
};
constexpr EnglishPlace kEnglishPlaces[] = {
    {"標準", {720, 480, 1035, 255}},    // 975: "Normal"
    {"発見順", {240, 360, 1125, 255}},  // 975: "As found"
    {"ﾗﾝﾀﾞﾑ", {240, 720, 1125, 255}},   // 855: "Random"
};

// The place of the control with this (Japanese) caption in the language the texts are shown in.
inline Place PlaceFor(std::string_view caption, const Place& place) {
    if (TextLanguage() != UiLanguage::English) return place;
    for (const EnglishPlace& english : kEnglishPlaces) {
        if (english.caption == caption) return english.place;
    }
    return place;
}

}  // namespace rondeka::config_layout
