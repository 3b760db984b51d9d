#pragma once
// The settings dialog as its controller sees it: its check boxes, option groups and tabs,
// set from the settings and read back when they are applied. The dialog's frame (place,
// showing, closing) is reached through the shared UserInterface. The Qt dialog implements
// this; tests use a double.

#include <string>

#include "core/settings/SettingModes.h"

namespace rondeka {

// The option groups; an option's index is the value of its setting.
enum class ConfigOptions { screensize, jyunjyo, repeat };

// A group's options: one for each mode of its setting.
constexpr int OptionCount(ConfigOptions group) {
    switch (group) {
        case ConfigOptions::screensize:
            return screen_size::kCount;
        case ConfigOptions::jyunjyo:
            return play_order::kCount;
        case ConfigOptions::repeat:
            return repeat_mode::kCount;
    }
    return 0;
}

// The check boxes bound one to one to a flag setting, named by the setting.
enum class ConfigCheck {
    kaifolder,
    showdisplay,
    showtracker,
    nijyukidouboushi,
    fullpath,
    ShowVBErrMsg,  // never visible: the setting passes through the dialog unchanged
    ShowSaiseiControl,
    ShowEndMsg,
    ShowFileListAuto,
    ShowFullPathFileNameAtFileList,
    ShowRenbanAtFileList,
    ShowFileSizeAtFileList,
};

// The extension check boxes: 0..13 stand for the media type groups, 14 for the user's own
// extensions.
constexpr int kUserExtensionsBox = 14;
constexpr int kExtensionBoxCount = 15;
// The tabs, and the one the dialog shows when it has just loaded.
constexpr int kConfigTabCount = 6;
constexpr int kConfigDesignTab = 5;

class ConfigView {
public:
    virtual ~ConfigView() = default;

    virtual void SetExtensionChecked(int box, bool checked) = 0;
    virtual bool ExtensionChecked(int box) const = 0;
    // The tooltip of the user's extensions box.
    virtual void SetUserExtensionsTip(const std::string& tip) = 0;

    virtual void SetChecked(ConfigCheck box, bool checked) = 0;
    virtual bool Checked(ConfigCheck box) const = 0;

    // Selects option `index` of the group; false, and nothing changes, when the group has no
    // option of that index.
    virtual bool SelectOption(ConfigOptions group, int index) = 0;
    // The selected option's index; -1 when none is selected.
    virtual int SelectedOption(ConfigOptions group) const = 0;

    // Shows tab `tab`; false, and nothing changes, outside 0..kConfigTabCount - 1.
    virtual bool SetCurrentTab(int tab) = 0;
    virtual int CurrentTab() const = 0;

    virtual void SetSelectAllCaption(const std::string& caption) = 0;
};

}  // namespace rondeka
