#include "playlist/FolderReadAhead.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace rondeka {

enum class FolderReadAhead::Stage : uint8_t { Waiting, Reading, Opened, Listed };

// One folder of the walk, made once its path is known.
struct ReadAheadFolder {
    std::string path;                // ending in "/"
    std::vector<uint32_t> position;  // sub-folder indexes from the root: the walk's order
    ReadAheadFolder* parent = nullptr;
    uint32_t index = 0;  // among the parent's sub-folders

    // Written by the thread that reads the folder before it tells the stage, read after.
    FolderOpening opening = FolderOpening::Unopened;
    FolderId id;
    FolderListing listing;

    // The rest only with the read-ahead's lock held.
    FolderReadAhead::Stage stage{};
    bool shadow = false;   // its sub-folders are read ahead below another path to it, if at all
    bool dropped = false;  // nothing in or below it is wanted any more
    bool counted = false;  // held ahead of the walk, against the limits
    size_t countedEntries = 0;
    uint32_t subFoldersWalked = 0;      // the walk is done with the sub-folders before this
    std::vector<FolderRef> subFolders;  // made as they are wanted, once listed
};

// Sub-folders of parent still to be read, from next on.
struct FolderReadAhead::Pending {
    std::vector<uint32_t> position;  // of the next one
    FolderRef parent;
    uint32_t next;

    // For a heap whose front is the nearest ahead of the walk: the walk goes in order of
    // position, a folder before everything below it.
    static bool Later(const Pending& a, const Pending& b) { return a.position > b.position; }
};

// Which path's folder a folder id's sub-folders are read ahead below.
struct FolderReadAhead::Claim {
    std::weak_ptr<ReadAheadFolder> folder;
    bool entered = false;  // the walk has searched the folder: no other path to it is searched
};

FolderReadAhead::FolderReadAhead(std::string root, ListingRules rules, std::vector<dev_t> leftOut,
                                 const ReadAheadLimits& limits)
    : rules_(std::move(rules)), leftOut_(std::move(leftOut)), limits_(limits) {
    root_ = std::make_shared<ReadAheadFolder>();
    root_->path = std::move(root);
    const int threads = std::max(limits_.threads, 1);
    readerLimit_ = std::clamp(limits_.quickListingThreads, 1, threads);
    try {
        for (int n = 0; n < threads; ++n) workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // Fewer threads read slower but just as well; none at all cannot read.
        if (workers_.empty()) throw;
    }
}

FolderReadAhead::~FolderReadAhead() { Stop(); }

void FolderReadAhead::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    workWanted_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

void FolderReadAhead::Work() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        FolderRef folder = NextToRead();
        if (!folder) {
            ++idleWorkers_;
            workWanted_.wait(lock);
            --idleWorkers_;
            continue;
        }
        ++readers_;
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        Read(folder);
        const bool slow = std::chrono::steady_clock::now() - start >= limits_.slowListing;
        lock.lock();
        --readers_;
        if (slow && readerLimit_ < static_cast<int>(workers_.size())) {
            readerLimit_ = static_cast<int>(workers_.size());
            WakeWorkers();
        }
    }
}

FolderRef FolderReadAhead::NextToRead() {
    if (readers_ >= readerLimit_) return nullptr;
    // The folder the walk waits for goes first, whatever is held ahead.
    if (urgent_) {
        FolderRef folder = std::move(urgent_);
        urgent_.reset();
        if (folder->stage == Stage::Waiting) {
            Count(*folder);
            return folder;
        }
    }
    while (!pending_.empty()) {
        if (!HasRoom()) {
            waitingForRoom_ = true;
            return nullptr;
        }
        std::pop_heap(pending_.begin(), pending_.end(), Pending::Later);
        Pending top = std::move(pending_.back());
        pending_.pop_back();
        ReadAheadFolder& parent = *top.parent;
        if (parent.dropped || parent.shadow) continue;
        const uint32_t next = std::max(top.next, parent.subFoldersWalked);
        if (next >= parent.subFolders.size()) continue;
        if (next + 1 < parent.subFolders.size()) PushPending(top.parent, next + 1);
        FolderRef& slot = parent.subFolders[next];
        if (!slot) {
            slot = std::make_shared<ReadAheadFolder>();
            slot->path = parent.path;
            slot->path.append(parent.listing.SubFolderName(next)).push_back('/');
            slot->position = parent.position;
            slot->position.push_back(next);
            slot->parent = &parent;
            slot->index = next;
        }
        if (slot->stage != Stage::Waiting) continue;
        Count(*slot);
        return slot;
    }
    return nullptr;
}

bool FolderReadAhead::HasRoom() const {
    return heldFolders_ < limits_.folders && heldEntries_ < limits_.entries;
}

void FolderReadAhead::Count(ReadAheadFolder& folder) {
    folder.stage = Stage::Reading;
    folder.counted = true;
    ++heldFolders_;
}

void FolderReadAhead::Uncount(ReadAheadFolder& folder) {
    if (!folder.counted) return;
    folder.counted = false;
    --heldFolders_;
    heldEntries_ -= folder.countedEntries;
    folder.countedEntries = 0;
    // Threads that wait for room start again only once half of it is free, so that they are
    // not woken for every folder the walk takes.
    if (waitingForRoom_ && heldFolders_ <= limits_.folders / 2 &&
        heldEntries_ <= limits_.entries / 2) {
        waitingForRoom_ = false;
        WakeWorkers();
    }
}

void FolderReadAhead::WakeWorkers() {
    if (idleWorkers_ > 0) workWanted_.notify_all();
}

void FolderReadAhead::PushPending(const FolderRef& parent, uint32_t next) {
    Pending pending{parent->position, parent, next};
    pending.position.push_back(next);
    pending_.push_back(std::move(pending));
    std::push_heap(pending_.begin(), pending_.end(), Pending::Later);
}

void FolderReadAhead::Read(const FolderRef& folder) {
    FolderId id;
    int fd = OpenFolder(folder->path, id);
    FolderOpening opening = FolderOpening::Unopened;
    if (fd >= 0) {
        const bool leftOut =
            std::find(leftOut_.begin(), leftOut_.end(), id.device) != leftOut_.end();
        opening = leftOut ? FolderOpening::LeftOut : FolderOpening::Opened;
    }
    bool list = false;
    {
        std::lock_guard lock(mutex_);
        folder->opening = opening;
        folder->id = id;
        folder->stage = Stage::Opened;
        if (opening == FolderOpening::Opened) ClaimOrShadow(folder);
        list = opening == FolderOpening::Opened && !folder->dropped && !stop_;
        if (awaited_ == folder.get()) folderRead_.notify_one();
    }
    if (list) {
        folder->listing.Read(fd, rules_, stop_);
    } else if (fd >= 0) {
        close(fd);
    }

    std::lock_guard lock(mutex_);
    folder->stage = Stage::Listed;
    folder->subFolders.resize(folder->listing.SubFolderCount());
    if (folder->counted) {
        folder->countedEntries = folder->listing.items().size();
        heldEntries_ += folder->countedEntries;
    }
    if (!folder->dropped && !folder->shadow && !folder->subFolders.empty()) {
        PushPending(folder, 0);
        WakeWorkers();
    }
    if (awaited_ == folder.get()) folderRead_.notify_one();
}

void FolderReadAhead::ClaimOrShadow(const FolderRef& folder) {
    Claim& claim = claims_[folder->id];
    const FolderRef owner = claim.folder.lock();
    if (claim.entered || (owner && owner != folder && !owner->dropped)) {
        folder->shadow = true;
        return;
    }
    claim.folder = folder;
}

void FolderReadAhead::DropBelow(ReadAheadFolder& folder) {
    for (FolderRef& sub : folder.subFolders) {
        if (!sub) continue;
        sub->dropped = true;
        Uncount(*sub);
        if (sub->stage >= Stage::Opened) {
            auto claim = claims_.find(sub->id);
            if (claim != claims_.end() && !claim->second.entered &&
                claim->second.folder.lock() == sub) {
                claims_.erase(claim);
            }
        }
        DropBelow(*sub);
        sub.reset();
    }
}

FolderRef FolderReadAhead::SubFolder(const FolderRef& folder, size_t index) {
    std::lock_guard lock(mutex_);
    FolderRef& slot = folder->subFolders.at(index);
    if (!slot) {
        slot = std::make_shared<ReadAheadFolder>();
        slot->path = folder->path;
        slot->path.append(folder->listing.SubFolderName(index)).push_back('/');
        slot->position = folder->position;
        slot->position.push_back(static_cast<uint32_t>(index));
        slot->parent = folder.get();
        slot->index = static_cast<uint32_t>(index);
    }
    return slot;
}

bool FolderReadAhead::Await(const FolderRef& folder, Stage stage,
                            std::chrono::steady_clock::duration interval, const GoOn& goOn) {
    std::unique_lock lock(mutex_);
    auto deadline = std::chrono::steady_clock::now() + interval;
    while (folder->stage < stage) {
        if (folder->stage == Stage::Waiting && urgent_ != folder) {
            urgent_ = folder;
            if (idleWorkers_ > 0) workWanted_.notify_one();
        }
        awaited_ = folder.get();
        folderRead_.wait_until(lock, deadline);
        awaited_ = nullptr;
        if (folder->stage >= stage || std::chrono::steady_clock::now() < deadline) continue;
        lock.unlock();
        const bool goesOn = goOn();
        lock.lock();
        if (!goesOn) return false;
        deadline = std::chrono::steady_clock::now() + interval;
    }
    return true;
}

bool FolderReadAhead::AwaitOpened(const FolderRef& folder,
                                  std::chrono::steady_clock::duration interval, const GoOn& goOn) {
    return Await(folder, Stage::Opened, interval, goOn);
}

bool FolderReadAhead::AwaitListed(const FolderRef& folder,
                                  std::chrono::steady_clock::duration interval, const GoOn& goOn) {
    return Await(folder, Stage::Listed, interval, goOn);
}

FolderOpening FolderReadAhead::Opening(const FolderRef& folder, FolderId& id) const {
    id = folder->id;
    return folder->opening;
}

const FolderListing& FolderReadAhead::Listing(const FolderRef& folder) const {
    return folder->listing;
}

void FolderReadAhead::Enter(const FolderRef& folder) {
    std::lock_guard lock(mutex_);
    Uncount(*folder);
    Claim& claim = claims_[folder->id];
    // Another path to this folder was being read ahead: the walk will pass it over, since it
    // searches the folder here.
    if (const FolderRef owner = claim.folder.lock(); owner && owner != folder) {
        owner->shadow = true;
        DropBelow(*owner);
    }
    claim.folder = folder;
    claim.entered = true;
    if (folder->shadow) {
        folder->shadow = false;
        if (!folder->subFolders.empty()) {
            PushPending(folder, 0);
            WakeWorkers();
        }
    }
}

void FolderReadAhead::Release(const FolderRef& folder) {
    std::lock_guard lock(mutex_);
    Uncount(*folder);
    folder->dropped = true;
    DropBelow(*folder);
    if (folder->stage >= Stage::Opened) {
        auto claim = claims_.find(folder->id);
        if (claim != claims_.end() && claim->second.folder.lock() == folder) {
            claim->second.folder.reset();
            if (!claim->second.entered) claims_.erase(claim);
        }
    }
    if (ReadAheadFolder* parent = folder->parent; parent != nullptr && !parent->dropped) {
        parent->subFoldersWalked = std::max(parent->subFoldersWalked, folder->index + 1);
        if (folder->index < parent->subFolders.size()) parent->subFolders[folder->index].reset();
    }
}

}  // namespace rondeka
