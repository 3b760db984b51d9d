#pragma once
// The program's windows on the Qt side: which of them are loaded and in what order, how each
// is made when it is first shown, and whether a close under way was the program's or the
// user's. Every window reports its own close here (BeginClose as its close starts, Closed when
// it is done), so nothing else has to track which windows exist.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "core/windows/UserInterface.h"

namespace rondeka {

class WindowRegistry {
public:
    using Factory = std::function<QWidget*()>;

    // How a window is made on first use. A window the program does not have is never loaded.
    void SetFactory(WindowId id, Factory make);
    // A window made elsewhere (the main window) is loaded from now on.
    void Add(WindowId id, QWidget* window);

    // The loaded window, or null.
    QWidget* Find(WindowId id) const;
    // The loaded window, made first when it is not loaded; null when the program has no such
    // window.
    QWidget* Load(WindowId id);
    // The loaded windows in the order they were loaded.
    std::vector<WindowId> LoadOrder() const;

    // Closes a loaded window as the program does; a window already closing is left to finish.
    void CloseByProgram(WindowId id);
    bool IsClosing(WindowId id) const;
    // A window's close starts; answers true when the user closed it, false for the program.
    bool BeginClose(WindowId id);
    // A window has closed: it is no longer loaded.
    void Closed(WindowId id);

private:
    struct Entry {
        Factory make;
        QPointer<QWidget> window;
        bool closing = false;
        bool closedByProgram = false;
    };
    static constexpr std::size_t kWindowCount = static_cast<std::size_t>(WindowId::AddExt) + 1;

    Entry& At(WindowId id) { return entries_[static_cast<std::size_t>(id)]; }
    const Entry& At(WindowId id) const { return entries_[static_cast<std::size_t>(id)]; }

    std::array<Entry, kWindowCount> entries_;
    std::vector<WindowId> loadOrder_;
};

}  // namespace rondeka
