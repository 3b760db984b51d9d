// A FUSE file system that shows a folder of the real one unchanged but slowly, as a network
// share does: every folder open and every folder listing waits 2 ms, as for a round trip to a
// server. Requests are served on several threads, so that waits overlap when the reader asks for
// several folders at once, again as a server would. The search benchmark reads through it, and
// the tests of a share that stops answering tell it to stop.
// Usage: slow_pass_through_fs [--hang-while FILE] SOURCE MOUNT_POINT. It runs until it is
// signalled (SIGTERM, SIGINT, SIGHUP), then unmounts.
// With --hang-while, the file system answers nothing while FILE exists, as a server that went
// away: every request that comes then waits until FILE is removed. The first such request
// creates FILE.held, so that a test knows a reader is stuck.

#define FUSE_USE_VERSION FUSE_MAKE_VERSION(3, 12)

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr auto kRoundTrip = std::chrono::milliseconds(2);

std::string source;
std::string hangWhile;  // empty: always answers

std::string Real(const char* path) { return source + path; }

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Holds the request for as long as the server is away. The wait is a sleep, which ends when the
// file system is stopped (the library cancels its threads there).
void AnswerOnlyWhenBack() {
    if (hangWhile.empty() || !Exists(hangWhile)) return;
    const int held = open((hangWhile + ".held").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (held >= 0) close(held);
    while (Exists(hangWhile)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void WaitForTheServer() {
    AnswerOnlyWhenBack();
    std::this_thread::sleep_for(kRoundTrip);
}

void* Init(fuse_conn_info* conn, fuse_config* config) {
    config->use_ino = 1;
    // Plain listings: the kernel asks for names and kinds only, as for most shares.
    conn->want &= ~FUSE_CAP_READDIRPLUS;
    return nullptr;
}

int GetAttr(const char* path, struct stat* info, fuse_file_info*) {
    AnswerOnlyWhenBack();
    return lstat(Real(path).c_str(), info) == 0 ? 0 : -errno;
}

int ReadLink(const char* path, char* buffer, size_t size) {
    AnswerOnlyWhenBack();
    const ssize_t length = readlink(Real(path).c_str(), buffer, size - 1);
    if (length < 0) return -errno;
    buffer[length] = '\0';
    return 0;
}

int OpenDir(const char* path, fuse_file_info* file) {
    WaitForTheServer();
    DIR* dir = opendir(Real(path).c_str());
    if (dir == nullptr) return -errno;
    file->fh = reinterpret_cast<uint64_t>(dir);
    return 0;
}

int ReadDir(const char*, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info* file,
            fuse_readdir_flags) {
    WaitForTheServer();
    DIR* dir = reinterpret_cast<DIR*>(file->fh);
    rewinddir(dir);
    // The whole listing in one answer (offsets of 0): the library keeps it for the kernel.
    while (const dirent* entry = readdir(dir)) {
        struct stat info = {};
        info.st_ino = entry->d_ino;
        info.st_mode = static_cast<mode_t>(DTTOIF(entry->d_type));
        if (fill(buffer, entry->d_name, &info, 0, static_cast<fuse_fill_dir_flags>(0)) != 0) {
            break;
        }
    }
    return 0;
}

int ReleaseDir(const char*, fuse_file_info* file) {
    closedir(reinterpret_cast<DIR*>(file->fh));
    return 0;
}

int Open(const char* path, fuse_file_info* file) {
    AnswerOnlyWhenBack();
    const int fd = open(Real(path).c_str(), file->flags);
    if (fd < 0) return -errno;
    file->fh = static_cast<uint64_t>(fd);
    return 0;
}

int Read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    AnswerOnlyWhenBack();
    const ssize_t length = pread(static_cast<int>(file->fh), buffer, size, offset);
    return length < 0 ? -errno : static_cast<int>(length);
}

// Asked for by the drive list (the free room of each mounted volume).
int StatFs(const char*, struct statvfs* info) {
    AnswerOnlyWhenBack();
    return statvfs(source.c_str(), info) == 0 ? 0 : -errno;
}

int Release(const char*, fuse_file_info* file) {
    close(static_cast<int>(file->fh));
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    int first = 1;
    if (argc == 5 && std::strcmp(argv[1], "--hang-while") == 0) {
        hangWhile = argv[2];
        first = 3;
    }
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: %s [--hang-while FILE] SOURCE MOUNT_POINT\n", argv[0]);
        return 2;
    }
    const char* mountPoint = argv[first + 1];
    char* real = realpath(argv[first], nullptr);
    if (real == nullptr) {
        std::perror(argv[first]);
        return 2;
    }
    source = real;
    std::free(real);

    fuse_operations operations = {};
    operations.init = Init;
    operations.getattr = GetAttr;
    operations.readlink = ReadLink;
    operations.opendir = OpenDir;
    operations.readdir = ReadDir;
    operations.releasedir = ReleaseDir;
    operations.open = Open;
    operations.read = Read;
    operations.statfs = StatFs;
    operations.release = Release;

    char options[] = "-ofsname=slow-pass-through,ro";
    char* arguments[] = {argv[0], options, nullptr};
    fuse_args args = FUSE_ARGS_INIT(2, arguments);
    fuse* fs = fuse_new(&args, &operations, sizeof operations, nullptr);
    if (fs == nullptr) return 1;
    int status = 1;
    if (fuse_mount(fs, mountPoint) == 0) {
        if (fuse_set_signal_handlers(fuse_get_session(fs)) == 0) {
            fuse_loop_config* loop = fuse_loop_cfg_create();
            fuse_loop_cfg_set_max_threads(loop, 16);
            fuse_loop_cfg_set_idle_threads(loop, 16);
            status = fuse_loop_mt(fs, loop) == 0 ? 0 : 1;
            fuse_loop_cfg_destroy(loop);
            fuse_remove_signal_handlers(fuse_get_session(fs));
        }
        fuse_unmount(fs);
    }
    fuse_destroy(fs);
    return status;
}
