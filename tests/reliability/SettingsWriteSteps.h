#pragma once
// A numbered, repeatable sequence of settings writes: step n always makes the same change, so
// a test can replay on a copy of the file exactly what a killed writer was doing.

#include <cstdint>

#include "core/settings/SettingsFile.h"

namespace rondeka::test {

// Makes write number step on file: every fourth step stores every setting at once
// (WriteAllSettings), the others a single key. False when the write failed.
bool ApplySettingsWriteStep(SettingsFile& file, int64_t step);

}  // namespace rondeka::test
