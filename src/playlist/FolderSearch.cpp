#include "playlist/FolderSearch.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/text/UiText.h"
#include "core/windows/UserInterface.h"
#include "playlist/FolderIdMap.h"
#include "playlist/PlayableNames.h"
#include "playlist/PseudoMounts.h"

namespace rondeka {
namespace {

// The progress bar runs from 0 to 100; the search shows its running count modulo that, as a
// busy indicator rather than a fraction done.
constexpr int32_t kProgressBarMaximum = 100;

// Lets the window's events run at the start of every folder and whenever the walk has gone on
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
    std::chrono::steady_clock::duration interval() const { return pacing_.interval; }

private:
    UserInterface& ui_;
    const SearchPacing& pacing_;
    std::chrono::steady_clock::time_point last_;
};

// The rules the reading threads list folders by: the playable-file test as it stands when the
// search starts, since the threads must not reach into the application's state.
ListingRules RulesFor(const AppState& state) {
    auto names = std::make_shared<const PlayableNames>(state.mediaTypes, state.settings);
    ListingRules rules;
    rules.subFolders = state.settings.kaifolder;
    rules.playable = [names](std::string_view name) { return names->Playable(name); };
    return rules;
}

class FolderWalker {
public:
    FolderWalker(AppState& state, UserInterface& ui, const SearchPacing& pacing,
                 const ReadAheadLimits& limits)
        : state_(state), ui_(ui), pacer_(ui, pacing), limits_(limits) {}

    int32_t SearchRoot(std::string folder, int32_t progressCounter);

private:
    int32_t Search(const FolderRef& folder, const std::string& path, int32_t progressCounter);
    int32_t SearchEntered(const FolderRef& folder, const std::string& path,
                          int32_t progressCounter);
    // Lets events run when they are due; false once a cancel has been noticed there, which
    // ends every listing under way.
    bool ListingGoesOn() {
        if (!listingsEnded_ && pacer_.RunIfDue() && state_.flags.SearchCancelled) {
            listingsEnded_ = true;
        }
        return !listingsEnded_;
    }
    void AddFileIfRoom(const std::string& folder, const FolderListing& listing,
                       const FolderListing::Item& item, int32_t& progressCounter);

    AppState& state_;
    UserInterface& ui_;
    EventPacer pacer_;
    const ReadAheadLimits& limits_;
    // The progress dialog's title, "N個発見", looked up once for the whole search.
    const std::string foundTitle_ = UiText("FolderSearch", "%1個発見");
    DetailsWriter details_;
    FolderReadAhead* readAhead_ = nullptr;
    bool listingsEnded_ = false;
    FolderIdMap<bool> searched_;  // the folders searched
};

int32_t FolderWalker::SearchRoot(std::string folder, int32_t progressCounter) {
    pacer_.RunNow();
    if (state_.flags.SearchCancelled) return 0;
    // An empty path names no folder (it is not the root).
    if (folder.empty()) return progressCounter;
    if (folder.back() != '/') folder += '/';

    // Room for the longest list up front: growing, the vector would copy every entry found so
    // far, each time onto fresh memory. Room never written takes no memory.
    state_.playList.entries.reserve(static_cast<size_t>(kMaxPlayListCount) + 1);

    ReadAheadLimits limits = limits_;
    // Without sub-folders there is one folder to read.
    if (!state_.settings.kaifolder) limits.threads = 1;
    // The pseudo file systems are left out, but for the one the search starts in, which the
    // read-ahead tells once it has opened the folder: nothing here looks at the folder itself,
    // which may be on a share that does not answer.
    FolderReadAhead readAhead(folder, RulesFor(state_), ReadMountDevices(), limits);
    readAhead_ = &readAhead;
    const int32_t counter = SearchEntered(readAhead.Root(), folder, progressCounter);
    readAhead_ = nullptr;
    return counter;
}

int32_t FolderWalker::Search(const FolderRef& folder, const std::string& path,
                             int32_t progressCounter) {
    pacer_.RunNow();
    if (state_.flags.SearchCancelled) return 0;
    return SearchEntered(folder, path, progressCounter);
}

int32_t FolderWalker::SearchEntered(const FolderRef& folder, const std::string& path,
                                    int32_t progressCounter) {
    FolderReadAhead& readAhead = *readAhead_;
    const auto goOn = [this] { return ListingGoesOn(); };
    if (!readAhead.AwaitOpened(folder, pacer_.interval(), goOn)) return progressCounter;
    // A folder that cannot be opened contributes nothing; nor does one on a pseudo file
    // system, nor one searched already, reached again through a link.
    FolderId id;
    if (readAhead.Opening(folder, id) != FolderOpening::Opened) return progressCounter;
    bool firstTime = false;
    searched_.Get(id, firstTime);
    if (!firstTime) return progressCounter;
    // Told before the listing, which in a huge or slow folder may still be under way.
    ui_.SearchProgress().SetFolder(path);
    if (!readAhead.AwaitListed(folder, pacer_.interval(), goOn)) return progressCounter;
    const FolderListing& listing = readAhead.Listing(folder);
    // Nothing is read ahead below a folder without sub-folders, so there is nothing to move
    // there either: most folders of a large tree skip that step and its lock.
    if (listing.SubFolderCount() > 0) readAhead.Enter(folder);

    size_t subFolders = 0;
    std::string subPath;
    for (const FolderListing::Item& item : listing.items()) {
        if (!ListingGoesOn()) break;
        if (item.kind == FolderListing::Kind::SubFolder) {
            ui_.SearchProgress().SetProgress(progressCounter % kProgressBarMaximum);
            ++progressCounter;
            const FolderRef sub = readAhead.SubFolder(folder, subFolders++);
            subPath.assign(path).append(listing.Name(item)).push_back('/');
            progressCounter = Search(sub, subPath, progressCounter);
            readAhead.Release(sub);
        } else {
            AddFileIfRoom(path, listing, item, progressCounter);
        }
    }
    return progressCounter;
}

void FolderWalker::AddFileIfRoom(const std::string& folder, const FolderListing& listing,
                                 const FolderListing::Item& item, int32_t& progressCounter) {
    PlayList& list = state_.playList;
    // The count is a signed 16-bit number: once the list is full, further files are passed
    // over and the search runs on to its end.
    if (list.PlayListCount >= kMaxPlayListCount) return;

    ++list.PlayListCount;
    ui_.SearchProgress().SetTitle(FillIn(foundTitle_, {std::to_string(list.PlayListCount)}));
    if (list.PlayListCount > list.PlayListBound) {
        list.PlayListBound =
            static_cast<int16_t>(std::min<int>(list.PlayListBound + 2, kMaxPlayListCount));
    }
    // The vector's own capacity grows geometrically underneath, so appending stays cheap.
    if (list.entries.size() < static_cast<size_t>(list.PlayListBound) + 1) {
        list.entries.resize(static_cast<size_t>(list.PlayListBound) + 1);
    }

    PlayListEntry& entry = list.entries[list.PlayListCount];
    const std::string_view name = listing.Name(item);
    entry.FullPath.reserve(folder.size() + name.size());
    entry.FullPath.assign(folder).append(name);
    FileDetails details = details_.Details(item.stamp);
    entry.DateText = std::move(details.DateText);
    entry.FileSize = details.FileSize;
    entry.TrueFileSize = details.TrueFileSize;
    ++progressCounter;
}

}  // namespace

int32_t SearchFolder(AppState& state, UserInterface& ui, std::string_view folder,
                     int32_t progressCounter, const SearchPacing& pacing,
                     const ReadAheadLimits& readAhead) {
    FolderWalker walker(state, ui, pacing, readAhead);
    return walker.SearchRoot(std::string(folder), progressCounter);
}

PlayListEntry EntryForFile(const std::string& path) {
    PlayListEntry entry;
    entry.FullPath = path;
    struct stat info;
    FileDetails details = DetailsOf(stat(path.c_str(), &info) == 0 ? &info : nullptr);
    entry.DateText = std::move(details.DateText);
    entry.FileSize = details.FileSize;
    entry.TrueFileSize = details.TrueFileSize;
    return entry;
}

}  // namespace rondeka
