/*
 * Builds an mpv_node map whose keys, string values and nested maps all live in deques that this
 * command owns. Deque elements stay where they are as more are added, so every pointer handed to
 * libmpv stays valid while the command grows. The constructor makes the top-level key array, value
 * array and list. Add appends to them and points the list at them again. A nested options map gets
 * arrays and a list of its own.
 */
#include "playback/mpv/MpvCommand.h"

#include <cstdlib>

namespace rondeka {

namespace {
// A command has at most a handful of arguments; reserving them keeps the pointers in the list
// valid while arguments are added.
constexpr std::size_t kMaxArguments = 16;
}  // namespace

MpvCommand::MpvCommand(const std::string& name) {
    keys_ = &keyArrays_.emplace_back();
    values_ = &nodeArrays_.emplace_back();
    // With the space reserved, the reference that Add returns and the pointers stored in the list
    // keep pointing at live elements as arguments are added.
    keys_->reserve(kMaxArguments);
    values_->reserve(kMaxArguments);
    list_ = &lists_.emplace_back();
    node_.format = MPV_FORMAT_NODE_MAP;
    node_.u.list = list_;
    // The command's name goes in as its first argument, under the key "name".
    Arg("name", name);
}

char* MpvCommand::Keep(const std::string& text) { return strings_.emplace_back(text).data(); }

mpv_node& MpvCommand::Add(const std::string& key) {
    // A further argument would grow the vectors past their reserved space and move the elements
    // that earlier pointers refer to.
    if (values_->size() == kMaxArguments) std::abort();  // a programming error, never data
    keys_->push_back(Keep(key));
    mpv_node& value = values_->emplace_back();
    // The list is pointed at the arrays again on each call, so its count always covers every
    // argument added so far.
    list_->num = static_cast<int>(values_->size());
    list_->keys = keys_->data();
    list_->values = values_->data();
    return value;
}

MpvCommand& MpvCommand::Arg(const std::string& key, const std::string& text) {
    mpv_node& value = Add(key);
    value.format = MPV_FORMAT_STRING;
    value.u.string = Keep(text);
    return *this;
}

MpvCommand& MpvCommand::Arg(const std::string& key, double number) {
    mpv_node& value = Add(key);
    value.format = MPV_FORMAT_DOUBLE;
    value.u.double_ = number;
    return *this;
}

MpvCommand& MpvCommand::Arg(const std::string& key, const Options& options) {
    // The nested arrays are filled completely before the list points at them, and they never grow
    // afterwards.
    std::vector<char*>& keys = keyArrays_.emplace_back();
    std::vector<mpv_node>& values = nodeArrays_.emplace_back();
    for (const auto& [name, text] : options) {
        keys.push_back(Keep(name));
        mpv_node& option = values.emplace_back();
        option.format = MPV_FORMAT_STRING;
        option.u.string = Keep(text);
    }
    mpv_node_list& list = lists_.emplace_back();
    list.num = static_cast<int>(values.size());
    list.keys = keys.data();
    list.values = values.data();
    mpv_node& value = Add(key);
    value.format = MPV_FORMAT_NODE_MAP;
    value.u.list = &list;
    return *this;
}

}  // namespace rondeka
