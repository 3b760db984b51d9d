#pragma once
// Reads the folders of one search ahead of the walk, on a small pool of threads. Listings wait
// on the disk or the server (on a network share, one round trip each); reading several at once,
// in the order the walk will want them, hides most of that waiting. The walk itself stays on the
// calling thread and takes the folders one by one, in its own order: the threads only open and
// list folders.
//
// A folder is read once it is known: the chosen folder at once, each sub-folder once the folder
// holding it has been listed. The ones nearest ahead of the walk go first, and only so many
// folders and entries are held ahead at a time. Where several paths lead to one folder (links),
// its sub-folders are read ahead below one of them only; should the walk search the folder
// through another path, reading ahead moves there.
//
// A thread that reads from a share that stopped answering waits in the kernel for as long as the
// share is away, which may be for ever: the read-ahead never waits for such a thread. The
// threads share ownership of everything they touch (the pool's state, the rules, the folder
// they read), so a thread still waiting when the read-ahead goes is left behind safely; when its
// answer comes, it is dropped and the thread ends.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "playlist/FolderReading.h"
#include "playlist/PseudoMounts.h"

namespace rondeka {

struct ReadAheadLimits {
    // Threads that read folders. Where listings come quickly (a local disk) the work is the
    // system's, and more threads than quickListingThreads only contend for the processors;
    // once a few listings in a row have each kept their thread waiting for slowListing (a
    // network share, a USB disk), all of them read.
    int threads = 8;
    int quickListingThreads = 4;
    std::chrono::steady_clock::duration slowListing = std::chrono::milliseconds(1);
    // Folders read, or being read, ahead of the walk at most. The threads that fill them wait
    // until half are taken again, and the walk alone runs meanwhile: with too few (256), the
    // threads of a quick disk filled them time and again, and a processor stood idle.
    int folders = 1024;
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
    // Reads ahead from root (a folder path ending in "/"). Folders on pseudo file systems are
    // opened but not listed, except on the device of root itself; those on the devices that
    // list folders whole are read without asking for an end the first read has told.
    FolderReadAhead(std::string root, ListingRules rules, MountDevices mounts,
                    const ReadAheadLimits& limits);
    // Stops reading. The threads get a moment to end (they do at once, but for one that waits
    // on a share that stopped answering): the rest are left behind.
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

    // The walk searches folder now: its sub-folders are wanted next. Needed only where the
    // folder has sub-folders.
    void Enter(const FolderRef& folder);
    // The walk is done with folder, searched or passed over: nothing read below it is wanted.
    void Release(const FolderRef& folder);

private:
    // What the walk and the threads share, owned by all of them.
    struct Pool;

    std::shared_ptr<Pool> pool_;
    FolderRef root_;
};

}  // namespace rondeka
