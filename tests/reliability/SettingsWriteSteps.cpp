/*
 * Turns a step number into one settings write, choosing the kind by step modulo 4 and deriving
 * every value from the step alone, so the same step makes the same change on any copy of the file.
 * The writer process runs steps on the real file; the kill test replays them on its copy.
 */
#include "SettingsWriteSteps.h"

#include <string>

#include "core/media/MediaTypeTable.h"
#include "core/settings/Settings.h"

namespace rondeka::test {

namespace {

bool WriteEverySetting(SettingsFile& file, int64_t step) {
    SettingsEnvironment environment;
    environment.screen = {28800, 16200};
    environment.currentFolder = "/home/user/videos/";
    environment.programName = "rondeka";
    MediaTypeTable table;
    InitMediaTypeTable(table);
    // Flipping one media type's Enabled flag in turn makes successive full writes differ in the
    // table as well.
    table[step % MediaTypeCount].Enabled = !table[step % MediaTypeCount].Enabled;
    Settings s;
    s.repeat = static_cast<int16_t>(step % 3);
    s.jyunjyo = static_cast<int16_t>(step % 8);
    s.dirpath = "/home/user/videos/folder " + std::to_string(step) + "/";
    s.FileListFormWidth = static_cast<int32_t>(step);
    // Only steps divisible by 4 reach here, so full writes alternate: step 0 and 8 store the list,
    // step 4 and 12 an empty value.
    s.UsrOptExt = step % 8 == 0 ? "OGG,FLAC" : "";
    s.ShowEndMsg = step % 2 == 0;
    const TwipsRect mainWindow{static_cast<double>(step % 900), 1500, 4700, 3000};
    return file.WriteAllSettings(environment, mainWindow, s, table);
}

}  // namespace

bool ApplySettingsWriteStep(SettingsFile& file, int64_t step) {
    if (step % 4 == 0) return WriteEverySetting(file, step);
    // A handful of keys, some already in the file and some added by the first write of them.
    const std::string n = std::to_string(step);
    switch (step % 4) {
        case 1:
            return file.WriteSetting("LastFileName", "/home/user/videos/clip " + n + ".avi");
        case 2:
            return file.WriteSetting("LastFreeSizeWidth", n);
        default:
            // Step 3 writes Extra3 as three x's, step 7 Extra0 as seven; the key cycles through
            // seven names, so early steps add keys and later ones overwrite them.
            return file.WriteSetting("Extra" + std::to_string(step % 7),
                                     std::string(step % 200, 'x'));
    }
}

}  // namespace rondeka::test
