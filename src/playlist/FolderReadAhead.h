#pragma once
// Reads the folders of one search ahead of the walk, on a small pool of threads. Listings wait
// on the disk or the server (on a network share, one round trip each); reading several at once,
// in the order the walk will want them, hides most of that waiting. The walk itself stays on the
// calling thread and takes the folders one by one, in its own order: the threads only open and
// list folders, and they are stopped and joined before the read-ahead goes.
//
// A folder is read once it is known: the chosen folder at once, each sub-folder once the folder
// holding it has been listed. The ones nearest ahead of the walk go first, and only so many
// folders and entries are held ahead at a time. Where several paths lead to one folder (links),
// its sub-folders are read ahead below one of them only; should the walk search the folder
// through another path, reading ahead moves there.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "playlist/FolderReading.h"

namespace rondeka {

struct ReadAheadLimits {
    // Threads that read folders. Where listings come quickly (a local disk) the work is the
    // system's, and more threads than quickListingThreads only contend for the processors;
    // once a listing has kept its thread waiting for slowListing (a network share, a USB
    // disk), all of them read.
    int threads = 8;
    int quickListingThreads = 4;
    std::chrono::steady_clock::duration slowListing = std::chrono::milliseconds(1);
    int folders = 256;                 // folders read, or being read, ahead of the walk at most
    size_t entries = size_t{1} << 16;  // listed entries held in those, about, at most
};

// How a folder of the walk turned out when it was opened.
enum class FolderOpening {
    Unopened,  // missing, not a folder, or not readable
    LeftOut,   // on a pseudo file system: never listed
    Opened,
};

struct ReadAheadFolder;
using FolderRef = std::shared_ptr<ReadAheadFolder>;

class FolderReadAhead {
public:
    // Reads ahead from root (a folder path ending in "/"). Folders on the devices in leftOut
    // are opened but not listed.
    FolderReadAhead(std::string root, ListingRules rules, std::vector<dev_t> leftOut,
                    const ReadAheadLimits& limits);
    // Stops reading and waits for the threads.
    ~FolderReadAhead();
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;

    const FolderRef& Root() const { return root_; }
    // The index-th sub-folder, in listing order, of a folder the walk has entered.
    FolderRef SubFolder(const FolderRef& folder, size_t index);

    // Wait until folder has been opened (or found unopenable), or listed. Every interval of
    // waiting, goOn is asked whether to go on waiting; false when it said no.
    using GoOn = std::function<bool()>;
    bool AwaitOpened(const FolderRef& folder, std::chrono::steady_clock::duration interval,
                     const GoOn& goOn);
    bool AwaitListed(const FolderRef& folder, std::chrono::steady_clock::duration interval,
                     const GoOn& goOn);
    // Once opened: how, and which folder it is (when opened).
    FolderOpening Opening(const FolderRef& folder, FolderId& id) const;
    // Once listed.
    const FolderListing& Listing(const FolderRef& folder) const;

    // The walk searches folder now: its sub-folders are wanted next.
    void Enter(const FolderRef& folder);
    // The walk is done with folder, searched or passed over: nothing read below it is wanted.
    void Release(const FolderRef& folder);

private:
    friend struct ReadAheadFolder;
    enum class Stage : uint8_t;
    struct Pending;
    struct Claim;

    void Work();
    void Read(const FolderRef& folder);
    bool Await(const FolderRef& folder, Stage stage, std::chrono::steady_clock::duration interval,
               const GoOn& goOn);
    // Below: with the lock held.
    FolderRef NextToRead();
    bool HasRoom() const;
    void Count(ReadAheadFolder& folder);
    void Uncount(ReadAheadFolder& folder);
    void ClaimOrShadow(const FolderRef& folder);
    void DropBelow(ReadAheadFolder& folder);
    void PushPending(const FolderRef& parent, uint32_t next);
    void WakeWorkers();
    void Stop();

    const ListingRules rules_;
    const std::vector<dev_t> leftOut_;
    const ReadAheadLimits limits_;
    FolderRef root_;

    mutable std::mutex mutex_;
    std::condition_variable workWanted_;  // the threads wait on it
    std::condition_variable folderRead_;  // the walk waits on it
    std::vector<Pending> pending_;        // a heap, the folder nearest ahead of the walk first
    FolderRef urgent_;                    // the folder the walk waits for
    const ReadAheadFolder* awaited_ = nullptr;
    std::unordered_map<FolderId, Claim, FolderIdHash> claims_;
    int heldFolders_ = 0;
    size_t heldEntries_ = 0;
    int idleWorkers_ = 0;
    int readers_ = 0;      // threads reading a folder now
    int readerLimit_ = 0;  // how many may
    bool waitingForRoom_ = false;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

}  // namespace rondeka
