#pragma once
// The native file names a drag carries. Anything that is not a local file counts as an empty
// name, so that a drop mixing it in is refused as a whole.

#include <string>
#include <vector>

class QMimeData;

namespace rondeka {

std::vector<std::string> DroppedPaths(const QMimeData& data);

}  // namespace rondeka
