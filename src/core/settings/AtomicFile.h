#pragma once
// Whole-file reading and crash-safe replacement of small files such as the settings file.

#include <string>
#include <string_view>

namespace rondeka {

enum class ReadResult { Read, Missing, Failed };

// Reads the whole file at path into bytes. Missing: there is no file (bytes is empty);
// Failed: it exists but cannot be read (a folder, no permission, an I/O error).
ReadResult ReadWholeFile(const std::string& path, std::string& bytes);

// Replaces the file at path with bytes so that the file is, at every moment, either wholly
// old or wholly new: the bytes go into a temporary file in the same folder, which is flushed
// to disk and then renamed over path. The old file's permission bits (and, where allowed, its
// owner) carry over; a new file gets the usual 0666 less the umask. A symbolic link at path is
// followed, so the file it points to is replaced and the link stays.
// Answers false, leaving any old file exactly as it was, when the folder is missing or not
// writable, path names something that is not a regular file, the existing file is not
// writable for this user, or writing fails (a full disk, say).
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// Removes the temporary files that ReplaceFileAtomically left beside path when its process
// was killed part way (named "<file>.tmp-<pid>-<count>-<nanoseconds>"). Only names of exactly
// that form count, and only those of a process that no longer runs, or that are older than
// any write could take, so a write in progress in another copy of the program is never
// disturbed. Call it when this process is not writing the file itself (at start-up).
// Answers how many were removed.
int RemoveStaleTemporaryFiles(const std::string& path);

}  // namespace rondeka
