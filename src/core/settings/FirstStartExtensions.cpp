#include "core/settings/FirstStartExtensions.h"

#include "core/settings/IniDocument.h"
#include "core/settings/SettingsFile.h"

namespace rondeka {

UserExtensionDefaults FirstStartUserExtensions(const IniDocument& fileBeforeReading) {
    const auto holds = [&fileBeforeReading](std::string_view key) {
        return !fileBeforeReading.Value(kSettingsSection, key).value_or("").empty();
    };
    if (holds("UsrOptExt") || holds("EnableUsrOptExt")) return {};
    return {kFirstStartExtensions, true};
}

}  // namespace rondeka
