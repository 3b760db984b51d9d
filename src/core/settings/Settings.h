#pragma once
// The in-memory value of every key of the settings file. Each member is named by its key and
// has the key's type: flags are bool, short numbers int16_t, long numbers int32_t. Each has one
// row in the settings table (SettingTable.cpp), which gives its key, default and places in the
// file. Every value starts as its zero value; ReadAllSettings fills them at start-up.

#include <cstdint>
#include <string>

namespace rondeka {

struct Settings {
    bool kaifolder = false;           // search the folders below the chosen folder too
    int16_t screensize = 0;           // window size mode for video, 0..6
    int16_t tabnumber = 0;            // tab shown when the settings dialog opens
    std::string dirpath;              // the folder chosen last
    std::string LastPath;             // dirpath when the last entry started to play
    std::string LastFileName;         // full path of the entry that played last
    bool showdisplay = false;         // the media component shows its time readout
    bool showtracker = false;         // the media component shows its position bar
    int16_t frmMainx = 0, frmMainy = 0;      // main window left and top, twips
    int16_t frmDirSelx = 0, frmDirSely = 0;  // folder dialog left and top, twips
    int16_t frmConfigx = 0, frmConfigy = 0;  // settings dialog left and top, twips
    int32_t FileListFormWidth = 0, FileListFormHeight = 0;  // play list window, twips
    int32_t FileListFormTop = 0, FileListFormLeft = 0;
    int16_t jyunjyo = 0;              // play order, 0..7
    int16_t repeat = 0;               // 0 none, 1 each file, 2 the whole list
    bool nijyukidouboushi = false;    // ask before a second copy runs
    bool fullpath = false;            // the title bar shows the full path
    bool ShowVBErrMsg = false;        // the run-time error reporter shows its message
    bool WindowTemae = false;         // the program's windows stay in front
    bool ShowSaiseiControl = false;   // the toolbar shows its playback buttons
    int32_t LastFreeSizeWidth = 0;    // main window size in the resizable mode, twips
    int32_t LastFreeSizeHeight = 0;
    bool ShowEndMsg = false;          // a message when the whole list has played
    bool ShowFileListAuto = false;    // show the play list window when a list starts
    bool ShowFullPathFileNameAtFileList = false;
    bool ShowRenbanAtFileList = false;
    bool ShowFileSizeAtFileList = false;
    std::string UsrOptExt;            // the user's own extensions, upper case, "," separated
    bool EnableUsrOptExt = false;     // the user's own extensions are playable

    bool operator==(const Settings&) const = default;
};

}  // namespace rondeka
