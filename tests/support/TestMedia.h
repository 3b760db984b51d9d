#pragma once
// The project's own media files, in tests/media, that the tests and benchmarks play.

#include <string>

namespace rondeka::test {

// The full path of a file in tests/media, e.g. MediaPath("long.avi").
inline std::string MediaPath(const std::string& name) {
    return std::string(RONDEKA_TEST_MEDIA_DIR) + name;
}

}  // namespace rondeka::test
