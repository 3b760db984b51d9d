#pragma once
// The user's own extensions on a first start. The media type groups hold the formats of the
// program's first platform; the files people keep today (MP4, MKV, FLAC, Opus, ...) reach the
// player only through the user's own list. A settings file that holds neither UsrOptExt nor
// EnableUsrOptExt therefore starts with the common formats that libmpv plays and no group
// holds, switched on. A file that holds either key keeps what it holds, so a list the user
// emptied or switched off stays so.

#include <string_view>

namespace rondeka {

class IniDocument;

// Upper case, without dots, "," between items: the form UsrOptExt is held in. Well under the
// 255 bytes a read keeps, with room for the user's own additions.
inline constexpr std::string_view kFirstStartExtensions =
    "MP4,M4V,MKV,WEBM,OGV,WMV,FLV,3GP,3G2,TS,MTS,M2TS,VOB,"
    "M4A,M4B,AAC,AC3,FLAC,OGG,OGA,OPUS,MKA,WMA";

struct UserExtensionDefaults {
    std::string_view UsrOptExt;
    bool EnableUsrOptExt = false;
};

// The defaults that UsrOptExt and EnableUsrOptExt are read with, from the settings file as it
// stood before reading began: kFirstStartExtensions and true when neither key holds a value
// there (a key present with nothing after "=" counts as missing, as it does for every key),
// else the empty list and false.
UserExtensionDefaults FirstStartUserExtensions(const IniDocument& fileBeforeReading);

}  // namespace rondeka
