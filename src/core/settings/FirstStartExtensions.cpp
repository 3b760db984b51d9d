#include "core/settings/FirstStartExtensions.h"

#include "core/settings/IniDocument.h"
#include "core/settings/SettingTable.h"
#include "core/settings/SettingsFile.h"

namespace rondeka {

UserExtensionDefaults FirstStartUserExtensions(const IniDocument& fileBeforeReading) {
    // The keys whose defaults this rule gives, UsrOptExt and EnableUsrOptExt, are the table's.
    for (const SettingRow& row : SettingTable()) {
        if (!row.byDefault.FromFirstStart()) continue;
        if (!fileBeforeReading.Value(kSettingsSection, row.key).value_or("").empty()) return {};
    }
    return {kFirstStartExtensions, true};
}

}  // namespace rondeka
