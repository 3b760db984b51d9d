/*
 * Keeps the listeners in one list that MediaListeners owns through a shared pointer and each
 * MediaSubscription holds only weakly, so a handle that outlives the component finds the list gone
 * and removes nothing. Raise walks the list by index under a depth counter. A listener removed
 * meanwhile leaves a null place instead of shifting the others, and the outermost raise erases
 * those places when it ends.
 */
#include "playback/MediaListeners.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace rondeka {

struct MediaSubscription::List {
    // In the order they subscribed; a listener that goes while events are raised leaves an
    // empty place, cleared once no event is raised any more.
    std::vector<MediaEvents*> listeners;
    // Depth of raises in progress, counted rather than flagged because a handler may raise again
    // from a nested event loop.
    int raising = 0;

    void Remove(MediaEvents* listener) {
        auto place = std::find(listeners.begin(), listeners.end(), listener);
        if (place == listeners.end()) return;
        // Erasing here would shift later listeners down under the running index of Raise, so the
        // next one would be skipped.
        if (raising > 0) {
            *place = nullptr;
        } else {
            listeners.erase(place);
        }
    }
};

MediaSubscription::MediaSubscription(MediaSubscription&& other) noexcept
    : list_(std::move(other.list_)), listener_(std::exchange(other.listener_, nullptr)) {}

MediaSubscription& MediaSubscription::operator=(MediaSubscription&& other) noexcept {
    if (this != &other) {
        // Ends this handle's own subscription first, so its old listener does not stay in a list
        // no handle can reach.
        Reset();
        list_ = std::move(other.list_);
        listener_ = std::exchange(other.listener_, nullptr);
    }
    return *this;
}

void MediaSubscription::Reset() {
    if (const std::shared_ptr<List> list = list_.lock(); list && listener_ != nullptr) {
        list->Remove(listener_);
    }
    list_.reset();
    listener_ = nullptr;
}

MediaListeners::MediaListeners() : list_(std::make_shared<MediaSubscription::List>()) {}

MediaSubscription MediaListeners::Subscribe(MediaEvents& listener) {
    list_->listeners.push_back(&listener);
    return MediaSubscription(list_, &listener);
}

std::size_t MediaListeners::Count() const {
    return static_cast<std::size_t>(
        std::count_if(list_->listeners.begin(), list_->listeners.end(),
                      [](const MediaEvents* listener) { return listener != nullptr; }));
}

template <typename Call>
void MediaListeners::Raise(const Call& call) {
    // The list lives on through the raise even if a handler takes the component down.
    const std::shared_ptr<MediaSubscription::List> list = list_;
    ++list->raising;
    // Those who subscribe during the raise hear the next event; the vector may grow meanwhile.
    const std::size_t count = list->listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (MediaEvents* listener = list->listeners[i]) call(*listener);
    }
    // Only the outermost raise clears the null places, since an enclosing raise is still walking
    // the list by index.
    if (--list->raising == 0) std::erase(list->listeners, nullptr);
}

void MediaListeners::StateChange(int oldState, int newState) {
    Raise([&](MediaEvents& listener) { listener.StateChange(oldState, newState); });
}

void MediaListeners::OpenComplete() {
    Raise([](MediaEvents& listener) { listener.OpenComplete(); });
}

void MediaListeners::Error(int scode, const std::string& description) {
    Raise([&](MediaEvents& listener) { listener.Error(scode, description); });
}

void MediaListeners::KeyDown(int keyCode, int shift) {
    Raise([&](MediaEvents& listener) { listener.KeyDown(keyCode, shift); });
}

void MediaListeners::MouseDown(int button, int shift, double x, double y) {
    Raise([&](MediaEvents& listener) { listener.MouseDown(button, shift, x, y); });
}

void MediaListeners::PositionChange(double oldPosition, double newPosition) {
    Raise([&](MediaEvents& listener) { listener.PositionChange(oldPosition, newPosition); });
}

}  // namespace rondeka
