#include "playlist/FolderReadAhead.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "playlist/FolderIdMap.h"

namespace rondeka {
namespace {

enum class Stage : uint8_t { Waiting, Reading, Opened, Listed };

// How long the read-ahead, when it goes, waits for its threads to end. A thread that waits for
// work ends at once, and one that reads a folder from a disk within microseconds (a listing
// stops at its next entry); one still reading after this waits on a share that may never
// answer, and is left behind.
constexpr auto kThreadsEndWait = std::chrono::milliseconds(50);

// Slow listings, one after another, that tell a slow file system: on a busy machine one quick
// listing may be kept from the processor for as long as a slow one takes, but hardly several
// in a row, while on a network share or a sleeping disk every listing is slow.
constexpr int kSlowListingsInARow = 3;

// Folders held open at a time for their sub-folders to be opened from, at most: few beside
// the descriptors the rest of the program uses; past them, sub-folders are opened by path.
constexpr int kMostHeldOpen = 128;

}  // namespace

// A listed folder held open while its sub-folders are opened from it: opening a sub-folder by
// its name in the open folder spares the system a walk down the whole path. Closed once every
// sub-folder has been opened or is no longer wanted, which may be on the walk's thread: only
// folders on local file systems are held, since closing one there never waits on a server.
struct OpenParentFolder {
    OpenParentFolder(int fd, std::shared_ptr<std::atomic<int>> heldOpen)
        : fd(fd), heldOpen(std::move(heldOpen)) {}
    ~OpenParentFolder() {
        close(fd);
        --*heldOpen;
    }
    OpenParentFolder(const OpenParentFolder&) = delete;
    OpenParentFolder& operator=(const OpenParentFolder&) = delete;

    const int fd;
    const std::shared_ptr<std::atomic<int>> heldOpen;  // the count of folders held open
};

// One folder of the walk, made once its path is known.
struct ReadAheadFolder {
    std::string path;                   // ending in "/"
    std::vector<uint32_t> position;     // sub-folder indexes from the root: the walk's order
    ReadAheadFolder* parent = nullptr;  // the walk's alone: the threads never follow it
    uint32_t index = 0;                 // among the parent's sub-folders
    // The folder holding it, held open to open it from, if it is; the thread that reads the
    // folder lets it go once the folder is open.
    std::shared_ptr<const OpenParentFolder> openParent;
    uint32_t nameAt = 0;  // where its own name begins in path

    // Written by the thread that reads the folder before it tells the stage, read after.
    FolderOpening opening = FolderOpening::Unopened;
    FolderId id;
    FolderListing listing;

    // Written with the read-ahead's lock held, after what it tells; the walk may look at it
    // without the lock.
    std::atomic<Stage> stage{Stage::Waiting};

    // The rest only with the read-ahead's lock held.
    bool shadow = false;  // its sub-folders are read ahead below another path to it, if at all
    // Nothing in or below it is wanted any more. Set with the lock held; the thread that reads
    // the folder looks at it without.
    std::atomic<bool> dropped{false};
    bool counted = false;  // held ahead of the walk, against the limits
    size_t countedEntries = 0;
    uint32_t subFoldersWalked = 0;  // the walk is done with the sub-folders before this
    // Made by the thread that lists the folder, before it tells it listed; from then on only the
    // walk changes them (with the lock held), so the walk may look at them without it.
    std::vector<FolderRef> subFolders;
};

namespace {

// Sub-folders of parent still to be read, from next on.
struct Pending {
    FolderRef parent;
    uint32_t next;

    // For a heap whose front is the nearest ahead of the walk: the walk goes in order of
    // position (the parent's, then next), a folder before everything below it.
    static bool Later(const Pending& a, const Pending& b) {
        const std::vector<uint32_t>& aAbove = a.parent->position;
        const std::vector<uint32_t>& bAbove = b.parent->position;
        const size_t common = std::min(aAbove.size(), bAbove.size());
        for (size_t level = 0; level < common; ++level) {
            if (aAbove[level] != bAbove[level]) return aAbove[level] > bAbove[level];
        }
        // One parent holds, or is, the other: compare the next step of each at that level.
        const uint32_t aStep = aAbove.size() > common ? aAbove[common] : a.next;
        const uint32_t bStep = bAbove.size() > common ? bAbove[common] : b.next;
        if (aStep != bStep) return aStep > bStep;
        // The same step: the deeper one comes later, as the longer position does.
        return aAbove.size() > bAbove.size();
    }
};

// Which path's folder a folder id's sub-folders are read ahead below.
struct Claim {
    std::weak_ptr<ReadAheadFolder> folder;
    bool entered = false;  // the walk has searched the folder: no other path to it is searched
};

}  // namespace

struct FolderReadAhead::Pool {
    Pool(ListingRules rules, MountDevices mounts, const ReadAheadLimits& limits)
        : rules_(std::move(rules)),
          leftOut_(std::move(mounts.pseudo)),
          listedWhole_(std::move(mounts.listedWhole)),
          limits_(limits) {}

    // Starts the threads, each owning the pool with the read-ahead.
    static void StartThreads(const std::shared_ptr<Pool>& pool);
    // Stops reading; waits for the threads for a moment at most (kThreadsEndWait).
    void Stop();

    void Work();
    // Reads folder, and answers with lock (unlocked when called) held.
    void Read(const FolderRef& folder, std::unique_lock<std::mutex>& lock);
    bool Await(const FolderRef& folder, Stage stage, std::chrono::steady_clock::duration interval,
               const GoOn& goOn);
    void Enter(const FolderRef& folder);
    void Release(const FolderRef& folder);

    // Below: with the lock held.
    FolderRef NextToRead();
    bool HasRoom() const;
    void Count(ReadAheadFolder& folder);
    void Uncount(ReadAheadFolder& folder);
    void ClaimOrShadow(const FolderRef& folder);
    void DropBelow(ReadAheadFolder& folder);
    void PushPending(const FolderRef& parent, uint32_t next);
    // The sub-folders of a folder just listed, to be opened from openParent if there is one.
    static std::vector<FolderRef> MakeSubFolders(
        const FolderRef& parent, const std::shared_ptr<const OpenParentFolder>& openParent);
    // fd held open for sub-folders to be opened from; nullptr when too many are.
    std::shared_ptr<const OpenParentFolder> HoldOpen(int fd);
    bool ListsWhole(dev_t device) const {
        return std::find(listedWhole_.begin(), listedWhole_.end(), device) != listedWhole_.end();
    }
    void WakeWorkers();
    // How a folder opened as id turns out.
    FolderOpening OpeningOf(const ReadAheadFolder& folder, const FolderId& id);

    const ListingRules rules_;
    const std::vector<dev_t> leftOut_;
    const std::vector<dev_t> listedWhole_;
    const ReadAheadLimits limits_;

    std::mutex mutex_;
    std::condition_variable workWanted_;    // the threads wait on it
    std::condition_variable folderRead_;    // the walk waits on it
    std::condition_variable threadsEnded_;  // the read-ahead waits on it as it goes
    std::vector<Pending> pending_;          // a heap, the folder nearest ahead of the walk first
    FolderRef urgent_;                      // the folder the walk waits for
    // Set, with the lock held, before the walk looks at the stage of the folder it waits for; a
    // thread that tells a stage without the lock looks at it after.
    std::atomic<const ReadAheadFolder*> awaited_{nullptr};
    FolderIdMap<Claim> claims_;
    // Written by the thread that opens the chosen folder, before any other folder is known.
    dev_t rootDevice_ = 0;
    int heldFolders_ = 0;
    size_t heldEntries_ = 0;
    int threads_ = 0;      // started
    int liveThreads_ = 0;  // not ended yet
    int idleWorkers_ = 0;
    int readers_ = 0;      // threads reading a folder now
    int readerLimit_ = 0;  // how many may
    int slowInARow_ = 0;   // listings that were slow, the latest ones of all threads
    bool waitingForRoom_ = false;
    std::atomic<bool> stop_{false};
    const std::shared_ptr<std::atomic<int>> heldOpen_ = std::make_shared<std::atomic<int>>(0);
};

FolderReadAhead::FolderReadAhead(std::string root, ListingRules rules, MountDevices mounts,
                                 const ReadAheadLimits& limits)
    : pool_(std::make_shared<Pool>(std::move(rules), std::move(mounts), limits)) {
    root_ = std::make_shared<ReadAheadFolder>();
    root_->path = std::move(root);
    Pool::StartThreads(pool_);
}

FolderReadAhead::~FolderReadAhead() { pool_->Stop(); }

void FolderReadAhead::Pool::StartThreads(const std::shared_ptr<Pool>& pool) {
    const int threads = std::max(pool->limits_.threads, 1);
    std::lock_guard lock(pool->mutex_);
    pool->readerLimit_ = std::clamp(pool->limits_.quickListingThreads, 1, threads);
    try {
        for (int n = 0; n < threads; ++n) {
            std::thread([pool] { pool->Work(); }).detach();
            ++pool->threads_;
            ++pool->liveThreads_;
        }
    } catch (const std::system_error&) {
        // Fewer threads read slower but just as well; none at all cannot read.
        if (pool->threads_ == 0) throw;
    }
}

void FolderReadAhead::Pool::Stop() {
    std::unique_lock lock(mutex_);
    stop_ = true;
    // Nothing more is read, and what was held for reading goes now rather than with the last
    // thread, which may be a long time coming.
    pending_.clear();
    urgent_.reset();
    claims_.Clear();
    workWanted_.notify_all();
    threadsEnded_.wait_for(lock, kThreadsEndWait, [this] { return liveThreads_ == 0; });
}

void FolderReadAhead::Pool::Work() {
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
        Read(folder, lock);
        const bool slow = std::chrono::steady_clock::now() - start >= limits_.slowListing;
        --readers_;
        slowInARow_ = slow ? slowInARow_ + 1 : 0;
        if (slowInARow_ >= kSlowListingsInARow && readerLimit_ < threads_) {
            readerLimit_ = threads_;
            WakeWorkers();
        }
    }
    if (--liveThreads_ == 0) threadsEnded_.notify_all();
}

FolderRef FolderReadAhead::Pool::NextToRead() {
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
        const FolderRef& slot = parent.subFolders[next];
        if (!slot || slot->stage != Stage::Waiting) continue;
        Count(*slot);
        return slot;
    }
    return nullptr;
}

bool FolderReadAhead::Pool::HasRoom() const {
    return heldFolders_ < limits_.folders && heldEntries_ < limits_.entries;
}

void FolderReadAhead::Pool::Count(ReadAheadFolder& folder) {
    folder.stage = Stage::Reading;
    folder.counted = true;
    ++heldFolders_;
}

void FolderReadAhead::Pool::Uncount(ReadAheadFolder& folder) {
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

void FolderReadAhead::Pool::WakeWorkers() {
    // Only as many as may read: the others would wake to find no room to read in.
    for (int wake = std::min(idleWorkers_, readerLimit_ - readers_); wake > 0; --wake) {
        workWanted_.notify_one();
    }
}

void FolderReadAhead::Pool::PushPending(const FolderRef& parent, uint32_t next) {
    pending_.push_back({parent, next});
    std::push_heap(pending_.begin(), pending_.end(), Pending::Later);
}

FolderOpening FolderReadAhead::Pool::OpeningOf(const ReadAheadFolder& folder, const FolderId& id) {
    // The chosen folder is searched whatever it is on; its device is known from here on, since
    // every other folder becomes known only once it has been listed.
    if (folder.position.empty()) {
        rootDevice_ = id.device;
        return FolderOpening::Opened;
    }
    const bool leftOut = id.device != rootDevice_ &&
                         std::find(leftOut_.begin(), leftOut_.end(), id.device) != leftOut_.end();
    return leftOut ? FolderOpening::LeftOut : FolderOpening::Opened;
}

void FolderReadAhead::Pool::Read(const FolderRef& folder, std::unique_lock<std::mutex>& lock) {
    // Told opened without the lock, which is taken only to wake a walk that waits for it.
    FolderId id;
    const int fd = folder->openParent ? OpenFolder(folder->openParent->fd,
                                                   folder->path.c_str() + folder->nameAt, id)
                                      : OpenFolder(AT_FDCWD, folder->path.c_str(), id);
    folder->openParent.reset();
    const FolderOpening opening = fd >= 0 ? OpeningOf(*folder, id) : FolderOpening::Unopened;
    folder->opening = opening;
    folder->id = id;
    const bool list = opening == FolderOpening::Opened && !folder->dropped && !stop_;
    folder->stage = Stage::Opened;
    if (awaited_ == folder.get()) {
        std::lock_guard awaited(mutex_);
        folderRead_.notify_one();
    }
    const bool whole = list && ListsWhole(id.device);
    if (list) folder->listing.Read(fd, rules_, stop_, whole);
    std::shared_ptr<const OpenParentFolder> held;
    if (whole && folder->listing.SubFolderCount() > 0) held = HoldOpen(fd);
    if (!held && fd >= 0) close(fd);

    std::vector<FolderRef> subFolders = MakeSubFolders(folder, held);
    lock.lock();
    if (opening == FolderOpening::Opened && !folder->dropped) ClaimOrShadow(folder);
    folder->subFolders = std::move(subFolders);
    if (folder->counted) {
        folder->countedEntries = folder->listing.items().size();
        heldEntries_ += folder->countedEntries;
    }
    if (!folder->dropped && !folder->shadow && !folder->subFolders.empty() && !stop_) {
        PushPending(folder, 0);
        WakeWorkers();
    }
    folder->stage = Stage::Listed;
    if (awaited_ == folder.get()) folderRead_.notify_one();
}

void FolderReadAhead::Pool::ClaimOrShadow(const FolderRef& folder) {
    Claim& claim = claims_[folder->id];
    const FolderRef owner = claim.folder.lock();
    if (claim.entered || (owner && owner != folder && !owner->dropped)) {
        folder->shadow = true;
        return;
    }
    claim.folder = folder;
}

void FolderReadAhead::Pool::DropBelow(ReadAheadFolder& folder) {
    for (FolderRef& sub : folder.subFolders) {
        if (!sub) continue;
        sub->dropped = true;
        Uncount(*sub);
        if (sub->stage >= Stage::Opened) {
            const Claim* claim = claims_.Find(sub->id);
            if (claim != nullptr && !claim->entered && claim->folder.lock() == sub) {
                claims_.Erase(sub->id);
            }
        }
        DropBelow(*sub);
        sub.reset();
    }
}

FolderRef FolderReadAhead::SubFolder(const FolderRef& folder, size_t index) {
    return folder->subFolders.at(index);
}

std::shared_ptr<const OpenParentFolder> FolderReadAhead::Pool::HoldOpen(int fd) {
    if (heldOpen_->load() >= kMostHeldOpen) return nullptr;
    ++*heldOpen_;
    return std::make_shared<const OpenParentFolder>(fd, heldOpen_);
}

std::vector<FolderRef> FolderReadAhead::Pool::MakeSubFolders(
    const FolderRef& parent, const std::shared_ptr<const OpenParentFolder>& openParent) {
    const FolderListing& listing = parent->listing;
    std::vector<FolderRef> subFolders(listing.SubFolderCount());
    for (uint32_t index = 0; index < subFolders.size(); ++index) {
        auto sub = std::make_shared<ReadAheadFolder>();
        const std::string_view name = listing.SubFolderName(index);
        sub->path.reserve(parent->path.size() + name.size() + 1);
        sub->path.append(parent->path).append(name).push_back('/');
        sub->position.reserve(parent->position.size() + 1);
        sub->position.assign(parent->position.begin(), parent->position.end());
        sub->position.push_back(index);
        sub->parent = parent.get();
        sub->index = index;
        sub->openParent = openParent;
        sub->nameAt = static_cast<uint32_t>(parent->path.size());
        subFolders[index] = std::move(sub);
    }
    return subFolders;
}

bool FolderReadAhead::Pool::Await(const FolderRef& folder, Stage stage,
                                  std::chrono::steady_clock::duration interval, const GoOn& goOn) {
    // Mostly the threads are ahead of the walk: then the lock is not needed.
    if (folder->stage >= stage) return true;
    std::unique_lock lock(mutex_);
    auto deadline = std::chrono::steady_clock::now() + interval;
    // Set before the stage is looked at: a thread that tells it after then sees it, and wakes
    // the walk.
    awaited_ = folder.get();
    bool reached = true;
    while (folder->stage < stage) {
        if (folder->stage == Stage::Waiting && urgent_ != folder) {
            urgent_ = folder;
            WakeWorkers();
        }
        folderRead_.wait_until(lock, deadline);
        if (folder->stage >= stage || std::chrono::steady_clock::now() < deadline) continue;
        lock.unlock();
        const bool goesOn = goOn();
        lock.lock();
        if (!goesOn) {
            reached = false;
            break;
        }
        deadline = std::chrono::steady_clock::now() + interval;
    }
    awaited_ = nullptr;
    return reached;
}

bool FolderReadAhead::AwaitOpened(const FolderRef& folder,
                                  std::chrono::steady_clock::duration interval, const GoOn& goOn) {
    return pool_->Await(folder, Stage::Opened, interval, goOn);
}

bool FolderReadAhead::AwaitListed(const FolderRef& folder,
                                  std::chrono::steady_clock::duration interval, const GoOn& goOn) {
    return pool_->Await(folder, Stage::Listed, interval, goOn);
}

FolderOpening FolderReadAhead::Opening(const FolderRef& folder, FolderId& id) const {
    id = folder->id;
    return folder->opening;
}

const FolderListing& FolderReadAhead::Listing(const FolderRef& folder) const {
    return folder->listing;
}

void FolderReadAhead::Enter(const FolderRef& folder) { pool_->Enter(folder); }

void FolderReadAhead::Pool::Enter(const FolderRef& folder) {
    std::lock_guard lock(mutex_);
    Uncount(*folder);
    // Another path to this folder was being read ahead: the walk will pass it over, since it
    // searches the folder here.
    if (const Claim* claim = claims_.Find(folder->id)) {
        if (const FolderRef owner = claim->folder.lock(); owner && owner != folder) {
            owner->shadow = true;
            DropBelow(*owner);  // which may move the claims about
        }
    }
    Claim& claim = claims_[folder->id];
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

void FolderReadAhead::Release(const FolderRef& folder) { pool_->Release(folder); }

void FolderReadAhead::Pool::Release(const FolderRef& folder) {
    std::lock_guard lock(mutex_);
    Uncount(*folder);
    folder->dropped = true;
    DropBelow(*folder);
    if (folder->stage >= Stage::Opened) {
        Claim* claim = claims_.Find(folder->id);
        if (claim != nullptr && claim->folder.lock() == folder) {
            claim->folder.reset();
            if (!claim->entered) claims_.Erase(folder->id);
        }
    }
    if (ReadAheadFolder* parent = folder->parent; parent != nullptr && !parent->dropped) {
        parent->subFoldersWalked = std::max(parent->subFoldersWalked, folder->index + 1);
        if (folder->index < parent->subFolders.size()) parent->subFolders[folder->index].reset();
    }
}

}  // namespace rondeka
