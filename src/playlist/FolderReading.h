#pragma once
// Reading one folder for the search: opening it, telling which folder it is, and listing the
// entries that can add to a play list (sub-folders and playable files) with the date and size
// of each playable file. It touches nothing but the file system and the rules it is given, so
// it may run on any thread.

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rondeka {

// Identifies a folder whatever path led to it.
struct FolderId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderId&) const = default;
};

struct FolderIdHash {
    size_t operator()(const FolderId& id) const noexcept {
        return std::hash<uint64_t>()(static_cast<uint64_t>(id.inode) * 0x9E3779B97F4A7C15ULL ^
                                     static_cast<uint64_t>(id.device));
    }
};

// A file's date and size as the play list holds them.
struct FileDetails {
    std::string DateText;      // local "yyyymmddhhmmss"; empty when unknown
    int32_t FileSize = 0;      // held at most INT32_MAX
    int64_t TrueFileSize = 0;  // the whole length
};

// What the search keeps of a playable file's stat until the play list takes it: no text, so
// that a listing is cheap to build and to copy.
struct FileStamp {
    bool known = false;  // false when the file could not be looked at
    time_t modified = 0;
    off_t size = 0;
};

// The stamp of a file looked at with stat; without it (nullptr), unknown.
FileStamp StampOf(const struct stat* info);

// The play list's date and size of a stamp: empty and 0 when unknown. Keeps the last date it
// told, since the files of one folder often share theirs.
class DetailsWriter {
public:
    FileDetails Details(const FileStamp& stamp);

private:
    time_t lastModified_ = 0;
    std::string lastDateText_;
    bool told_ = false;
};

// The details of a file looked at with stat; without them (nullptr), empty and 0.
FileDetails DetailsOf(const struct stat* info);

// What one search wants from a folder, fixed for the whole search.
struct ListingRules {
    bool subFolders = true;
    // Whether a bare file name is that of a playable file.
    std::function<bool(std::string_view)> playable;
};

// The entries of one folder that the search uses, in the order the file system lists them.
class FolderListing {
public:
    enum class Kind : uint8_t { SubFolder, PlayableFile };
    struct Item {
        uint32_t offset;  // of the name in the names kept together
        uint32_t length;
        Kind kind;
        FileStamp stamp;  // of a playable file
    };

    // Lists the open folder fd, which stays open. Names beginning with "." are hidden and
    // passed over; a link counts as what it points to, and a broken link as nothing; pipes,
    // sockets and devices are no media files. A listing that fails part way, or that is
    // stopped, keeps the entries read so far. listedWhole: the folder's file system fills each
    // read until the folder ends (ListsWholeFolders), so a read that leaves room for another
    // entry is the last, and the read that would answer nothing is not made.
    void Read(int fd, const ListingRules& rules, const std::atomic<bool>& stop,
              bool listedWhole = false);

    const std::vector<Item>& items() const { return items_; }
    std::string_view Name(const Item& item) const {
        return {names_.data() + item.offset, item.length};
    }
    size_t SubFolderCount() const { return subFolders_.size(); }
    // The name of the index-th sub-folder, counted in listing order.
    std::string_view SubFolderName(size_t index) const { return Name(items_[subFolders_[index]]); }

private:
    // One entry as the system lists it.
    void Take(int fd, const char* name, unsigned char type, const ListingRules& rules);
    void Add(std::string_view name, Kind kind, FileStamp stamp = {});

    std::string names_;
    std::vector<Item> items_;
    std::vector<uint32_t> subFolders_;  // indexes into items_
};

// Opens the folder at path for listing and tells which folder it is; -1 when it cannot be
// opened or looked at. A relative path is taken from the open folder at (AT_FDCWD: the
// working folder).
int OpenFolder(int at, const char* path, FolderId& id);

}  // namespace rondeka
