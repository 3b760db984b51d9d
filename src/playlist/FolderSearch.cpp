#include "playlist/FolderSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/UserInterface.h"

namespace rondeka {
namespace {

// The progress bar runs from 0 to 100; the search shows its running count modulo that, as a
// busy indicator rather than a fraction done.
constexpr int32_t kProgressBarMaximum = 100;

// Identifies a folder whatever path led to it, so that a link back to a folder that is being
// searched is recognised.
struct FolderId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderId&) const = default;
};

// An open folder, closed when the handle goes.
class FolderHandle {
public:
    explicit FolderHandle(const std::string& path) { Open(path); }
    ~FolderHandle() { Close(); }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    void Open(const std::string& path) {
        Close();
        fd_ = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    int fd() const { return fd_; }

    // False when the folder is not open or cannot be looked at.
    bool Identify(FolderId& id) const {
        struct stat info;
        if (fd_ < 0 || fstat(fd_, &info) != 0) return false;
        id = {info.st_dev, info.st_ino};
        return true;
    }

private:
    int fd_ = -1;
};

// Lets the window's events run at the start of every folder and whenever a listing has gone on
// for the interval without them.
class EventPacer {
public:
    EventPacer(UserInterface& ui, const SearchPacing& pacing) : ui_(ui), pacing_(pacing) {}

    void RunNow() {
        ui_.ProcessPendingEvents();
        last_ = pacing_.now();
    }
    // True when the events ran.
    bool RunIfDue() {
        if (pacing_.now() - last_ < pacing_.interval) return false;
        RunNow();
        return true;
    }

private:
    UserInterface& ui_;
    const SearchPacing& pacing_;
    std::chrono::steady_clock::time_point last_;
};

// The names of one folder as the file system lists them, each kept with its trailing NUL so
// that it can be handed to the system as it is.
class Listing {
public:
    struct Item {
        size_t offset;
        size_t length;
        unsigned char type;  // d_type: DT_UNKNOWN when the file system does not say
    };

    // Reads every entry of the open folder, asking goOn() after each; false when the folder
    // cannot be listed.
    template <typename GoOn>
    bool Read(int folderFd, GoOn goOn) {
        // fdopendir takes over the descriptor it is given; the search keeps its own for fstatat.
        int copy = dup(folderFd);
        if (copy < 0) return false;
        DIR* dir = fdopendir(copy);
        if (dir == nullptr) {
            close(copy);
            return false;
        }
        // A listing that fails part way contributes the names read so far.
        while (const dirent* entry = readdir(dir)) {
            if (!goOn()) break;
            // "." and "..", and every hidden name, begin with ".".
            if (entry->d_name[0] == '.') continue;
            size_t length = std::strlen(entry->d_name);
            items_.push_back({names_.size(), length, entry->d_type});
            names_.append(entry->d_name, length + 1);
        }
        closedir(dir);
        return true;
    }

    const std::vector<Item>& items() const { return items_; }
    const char* CName(const Item& item) const { return names_.data() + item.offset; }
    std::string_view Name(const Item& item) const { return {CName(item), item.length}; }

private:
    std::string names_;
    std::vector<Item> items_;
};

// The modification time as local "yyyymmddhhmmss"; empty when it cannot be told in 14 digits.
std::string FormatDateText(time_t time) {
    struct tm local;
    if (localtime_r(&time, &local) == nullptr) return {};
    int year = local.tm_year + 1900;
    if (year < 0 || year > 9999) return {};
    char text[14];
    auto put = [&text](int at, int width, int value) {
        for (int digit = width - 1; digit >= 0; --digit) {
            text[at + digit] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(0, 4, year);
    put(4, 2, local.tm_mon + 1);
    put(6, 2, local.tm_mday);
    put(8, 2, local.tm_hour);
    put(10, 2, local.tm_min);
    put(12, 2, local.tm_sec);
    return std::string(text, sizeof text);
}

// FileSize is a signed 32-bit number: a file of 2 GiB or more is held as INT32_MAX, so it
// still sorts as the largest.
int32_t ClampedFileSize(off_t size) {
    constexpr off_t kLargest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp<off_t>(size, 0, kLargest));
}

// Date and size as the play list holds them; without the file's details, empty and 0.
void RecordDetails(PlayListEntry& entry, const struct stat* details) {
    entry.DateText = details != nullptr ? FormatDateText(details->st_mtim.tv_sec) : std::string();
    entry.FileSize = details != nullptr ? ClampedFileSize(details->st_size) : 0;
    entry.TrueFileSize = details != nullptr ? std::max<off_t>(details->st_size, 0) : 0;
}

class FolderWalker {
public:
    FolderWalker(AppState& state, UserInterface& ui, const SearchPacing& pacing)
        : state_(state), ui_(ui), pacer_(ui, pacing) {}

    int32_t Search(std::string folder, int32_t progressCounter);

private:
    // Lets events run when they are due; false once a cancel has been noticed there, which
    // ends every listing under way.
    bool ListingGoesOn() {
        if (!listingsEnded_ && pacer_.RunIfDue() && state_.flags.SearchCancelled) {
            listingsEnded_ = true;
        }
        return !listingsEnded_;
    }
    bool OnCurrentPath(const FolderId& id) const {
        return std::find(path_.begin(), path_.end(), id) != path_.end();
    }
    void AddFileIfPlayable(int folderFd, const std::string& folder, const Listing& listing,
                           const Listing::Item& item, const struct stat* known,
                           int32_t& progressCounter);

    AppState& state_;
    UserInterface& ui_;
    EventPacer pacer_;
    bool listingsEnded_ = false;
    std::vector<FolderId> path_;  // the folders being searched, from the first to this one
};

int32_t FolderWalker::Search(std::string folder, int32_t progressCounter) {
    pacer_.RunNow();
    if (state_.flags.SearchCancelled) return 0;
    // An empty path names no folder (it is not the root).
    if (folder.empty()) return progressCounter;
    if (folder.back() != '/') folder += '/';

    // A folder that cannot be opened or listed contributes nothing; so does a folder reached
    // again through a link while it is being searched, which would otherwise never end.
    FolderHandle handle(folder);
    FolderId id;
    if (!handle.Identify(id) || OnCurrentPath(id)) return progressCounter;
    // Told before the listing, which in a huge or slow folder shows for a while.
    ui_.SearchProgress().SetFolder(folder);
    Listing listing;
    if (!listing.Read(handle.fd(), [this] { return ListingGoesOn(); })) return progressCounter;

    path_.push_back(id);
    for (const Listing::Item& item : listing.items()) {
        if (!ListingGoesOn()) break;
        unsigned char type = item.type;
        struct stat info;
        const struct stat* known = nullptr;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            // Only a sub-folder or a playable file can contribute: skip the look-up otherwise.
            if (!state_.settings.kaifolder &&
                !CanPlayFile(listing.Name(item), state_.mediaTypes, state_.settings)) {
                continue;
            }
            // A link counts as what it points to; a broken link, or an entry that cannot be
            // looked at, contributes nothing.
            if (fstatat(handle.fd(), listing.CName(item), &info, 0) != 0) continue;
            known = &info;
            type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
        }

        if (type == DT_DIR) {
            if (!state_.settings.kaifolder) continue;
            ui_.SearchProgress().SetProgress(progressCounter % kProgressBarMaximum);
            ++progressCounter;
            // Only one folder is held open at a time, however deep the walk goes.
            handle.Close();
            std::string subFolder = folder;
            subFolder.append(listing.Name(item)).push_back('/');
            progressCounter = Search(std::move(subFolder), progressCounter);
            // The listing goes on only while this folder is still there and still the same.
            handle.Open(folder);
            FolderId again;
            if (!handle.Identify(again) || !(again == id)) break;
        } else if (type == DT_REG) {
            AddFileIfPlayable(handle.fd(), folder, listing, item, known, progressCounter);
        }
        // Pipes, sockets and devices are not media files and are passed over.
    }
    path_.pop_back();
    return progressCounter;
}

void FolderWalker::AddFileIfPlayable(int folderFd, const std::string& folder,
                                     const Listing& listing, const Listing::Item& item,
                                     const struct stat* known, int32_t& progressCounter) {
    std::string_view name = listing.Name(item);
    if (!CanPlayFile(name, state_.mediaTypes, state_.settings)) return;
    PlayList& list = state_.playList;
    // The count is a signed 16-bit number: once the list is full, further files are passed
    // over and the search runs on to its end.
    if (list.PlayListCount >= kMaxPlayListCount) return;

    ++list.PlayListCount;
    ui_.SearchProgress().SetTitle(std::to_string(list.PlayListCount) + "個発見");
    if (list.PlayListCount > list.PlayListBound) {
        list.PlayListBound =
            static_cast<int16_t>(std::min<int>(list.PlayListBound + 2, kMaxPlayListCount));
    }
    // The vector's own capacity grows geometrically underneath, so appending stays cheap.
    if (list.entries.size() < static_cast<size_t>(list.PlayListBound) + 1) {
        list.entries.resize(static_cast<size_t>(list.PlayListBound) + 1);
    }

    PlayListEntry& entry = list.entries[list.PlayListCount];
    entry.FullPath.reserve(folder.size() + name.size());
    entry.FullPath.assign(folder).append(name);
    // A playable file whose date or size cannot be read is still added, without them.
    struct stat info;
    if (known == nullptr && fstatat(folderFd, listing.CName(item), &info, 0) == 0) known = &info;
    RecordDetails(entry, known);
    ++progressCounter;
}

}  // namespace

int32_t SearchFolder(AppState& state, UserInterface& ui, std::string_view folder,
                     int32_t progressCounter, const SearchPacing& pacing) {
    FolderWalker walker(state, ui, pacing);
    return walker.Search(std::string(folder), progressCounter);
}

PlayListEntry EntryForFile(const std::string& path) {
    PlayListEntry entry;
    entry.FullPath = path;
    struct stat details;
    RecordDetails(entry, stat(path.c_str(), &details) == 0 ? &details : nullptr);
    return entry;
}

}  // namespace rondeka
