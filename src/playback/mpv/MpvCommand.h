#pragma once
// A libmpv command with named arguments, handed over as a node, so that no argument is ever
// parsed from a command string (a file name stays a plain byte string, whatever it holds).

#include <mpv/client.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace rondeka {

class MpvCommand {
public:
    using Options = std::vector<std::pair<std::string, std::string>>;

    explicit MpvCommand(const std::string& name);
    MpvCommand(const MpvCommand&) = delete;
    MpvCommand& operator=(const MpvCommand&) = delete;

    MpvCommand& Arg(const std::string& key, const std::string& text);
    MpvCommand& Arg(const std::string& key, double number);
    // A map of option names to values (for example loadfile's per-file options).
    MpvCommand& Arg(const std::string& key, const Options& options);

    // The command as a node map; it points into this object and lives as long as it does.
    // libmpv copies what it needs, so the asynchronous calls may outlive it.
    mpv_node* Node() { return &node_; }

private:
    mpv_node& Add(const std::string& key);
    char* Keep(const std::string& text);

    // Stable storage: deque elements never move as more are added.
    std::deque<std::string> strings_;
    std::deque<std::vector<mpv_node>> nodeArrays_;
    std::deque<std::vector<char*>> keyArrays_;
    std::deque<mpv_node_list> lists_;
    std::vector<char*>* keys_;
    std::vector<mpv_node>* values_;
    mpv_node_list* list_;
    mpv_node node_{};
};

}  // namespace rondeka
