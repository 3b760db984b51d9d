/*
 * Talks to the X server over Qt's own xcb connection. KeepOutOfTaskBar adds a skip-taskbar state
 * to a window, and WindowManagerFrame reads back the frame extents the window manager publishes,
 * converted to Qt's pixels. Both functions first ask Qt for the X11 connection and return early
 * when there is none, so callers on other window systems fall back to Qt. Each atom name costs a
 * blocking round trip to the server.
 */
#include "ui/shared/WindowManagerHints.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace rondeka {

namespace {

// Interns name with only-if-exists off, so the server creates the atom when needed. A failed
// request gives XCB_ATOM_NONE, which both callers check before use, and the reply xcb allocates is
// freed here.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// Null when Qt's platform is not X11; both public functions use this to tell X from other window
// systems.
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

void KeepOutOfTaskBar(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) return;
    // Qt keeps the states it finds on the window when it maps it and adds its own.
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
    // Append mode adds the atom to the states the property already holds instead of replacing
    // them; format 32 with one element is a single atom.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window->winId()),
                        state, XCB_ATOM_ATOM, 32, 1, &skip);
    // Without the flush the request would only sit in xcb's queue.
    xcb_flush(connection);
}

// Three answers: nullopt when there is no X11, an empty inner optional when X11 has no frame known
// yet, or the frame itself.
std::optional<std::optional<QMargins>> WindowManagerFrame(const QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) return std::nullopt;
    const std::optional<QMargins> none;
    // Before the native window exists there is no X window to ask, and calling winId() here would
    // create one.
    if (!window->testAttribute(Qt::WA_WState_Created)) return none;
    // Interned once, on the first call, and kept for every later call.
    static const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE) return none;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), extents,
                         XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    if (reply == nullptr) return none;
    std::optional<QMargins> frame;
    // Anything but four 32-bit values counts as no frame yet, including a missing property.
    if (reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // left, right, top, bottom
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The window manager counts the screen's pixels, Qt's geometry device-independent
        // ones (more than one screen pixel each at a scale factor above 1).
        const double scale = window->devicePixelRatioF();
        // Rounds to the nearest pixel: 5 screen pixels at scale 2 give 3.
        const auto logical = [scale](uint32_t pixels) {
            return static_cast<int>(std::lround(pixels / scale));
        };
        // The property is left, right, top, bottom, but QMargins takes left, top, right, bottom,
        // hence v[2] before v[1]. Extents 4, 4, 56, 8 at scale 2 give QMargins(2, 28, 2, 4).
        frame = QMargins(logical(v[0]), logical(v[2]), logical(v[1]), logical(v[3]));
    }
    std::free(reply);
    return frame;
}

}  // namespace rondeka
