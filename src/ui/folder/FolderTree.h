#pragma once
// The folder dialog's folder list, a tree of the current path, read from the file system
// without Qt: the folders on the way to the current folder and the folders inside it. Paths are byte strings
// held with a trailing "/"; names that are not valid UTF-8 are kept exactly as listed.

#include <string>
#include <vector>

namespace rondeka {

// path as the folder list holds it: absolute, without "." and ".." steps or doubled "/", with
// a trailing "/". Empty for a relative or empty path.
std::string NormalFolderPath(const std::string& path);

// The folders from the root down to folder, folder included: "/a/b/" gives "/", "/a/", "/a/b/".
std::vector<std::string> FolderChain(const std::string& folder);

// The names of the folders inside folder (links to folders count), sorted as the user reads
// them (letter case aside, then byte by byte); hidden names (beginning with ".") are left out.
// Empty when the folder cannot be listed.
std::vector<std::string> ListSubFolders(const std::string& folder);

}  // namespace rondeka
