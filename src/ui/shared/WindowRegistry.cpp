/*
 * Keeps one entry per WindowId in a fixed array indexed by the id, plus the ids in load order. Add
 * and Load make a window loaded, and Closed, which each window calls at the end of its close,
 * unloads it. CloseByProgram sets the closedByProgram flag that BeginClose reads to tell the
 * program's close from the user's.
 */
#include "ui/shared/WindowRegistry.h"

#include <algorithm>

namespace rondeka {

void WindowRegistry::SetFactory(WindowId id, Factory make) { At(id).make = std::move(make); }

// The close flags are reset so a reloaded window starts fresh; an id already in the order keeps
// its place.
void WindowRegistry::Add(WindowId id, QWidget* window) {
    Entry& entry = At(id);
    entry.window = window;
    entry.closing = false;
    entry.closedByProgram = false;
    if (std::find(loadOrder_.begin(), loadOrder_.end(), id) == loadOrder_.end()) {
        loadOrder_.push_back(id);
    }
}

QWidget* WindowRegistry::Find(WindowId id) const { return At(id).window; }

QWidget* WindowRegistry::Load(WindowId id) {
    Entry& entry = At(id);
    // With no factory the entry stays null; a factory that returns null still goes through Add,
    // but the id stays unloaded.
    if (entry.window == nullptr && entry.make) Add(id, entry.make());
    return entry.window;
}

std::vector<WindowId> WindowRegistry::LoadOrder() const {
    // A window deleted without reporting its close (its parent went first) is not loaded.
    std::vector<WindowId> loaded;
    for (WindowId id : loadOrder_) {
        // window is a QPointer, so it has already turned null once the widget was deleted.
        if (At(id).window != nullptr) loaded.push_back(id);
    }
    return loaded;
}

void WindowRegistry::CloseByProgram(WindowId id) {
    Entry& entry = At(id);
    if (entry.window == nullptr || entry.closing) return;
    // Set before close() because close() runs the window's closeEvent at once, and that calls
    // BeginClose, which reads this flag.
    entry.closedByProgram = true;
    entry.window->close();
}

bool WindowRegistry::IsClosing(WindowId id) const { return At(id).closing; }

bool WindowRegistry::BeginClose(WindowId id) {
    Entry& entry = At(id);
    entry.closing = true;
    return !entry.closedByProgram;
}

void WindowRegistry::Closed(WindowId id) {
    Entry& entry = At(id);
    entry.window = nullptr;
    entry.closing = false;
    entry.closedByProgram = false;
    // Taking the id out means a later Add puts it at the end.
    std::erase(loadOrder_, id);
}

}  // namespace rondeka
