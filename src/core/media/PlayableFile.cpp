#include "core/media/PlayableFile.h"

#include <string>

#include "core/media/ExtensionList.h"
#include "core/settings/Settings.h"
#include "core/text/AsciiText.h"

namespace rondeka {

bool CanPlayFile(std::string_view name, const MediaTypeTable& table, const Settings& settings) {
    try {
        const std::string ext = ToUpperAscii(GetExtension(name));
        if (ext.empty()) return false;
        // The user's own list is asked first: it can make playable what a group switched off
        // would not.
        if (settings.EnableUsrOptExt && InExtensionList(ext, settings.UsrOptExt)) return true;
        const std::string dotted = "." + ext;
        for (const MediaTypeGroup& group : table) {
            if (!group.Enabled) continue;
            for (int16_t slot = 0; slot < group.ExtensionCount; ++slot) {
                if (group.Extensions[slot] == dotted) return true;
            }
        }
        return false;
    } catch (...) {
        return false;  // a name that cannot be tested is not played
    }
}

}  // namespace rondeka
