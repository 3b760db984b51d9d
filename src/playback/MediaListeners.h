#pragma once
// The listeners of a media component's events. Each listener subscribes on its own and hears
// every event, in the order they subscribed; none stands in front of another. A subscription
// lasts as long as its handle (MediaSubscription), and either side may go first: a listener
// that goes unsubscribes, and a handle outliving the component lets go of nothing. A listener
// may subscribe or go while an event is being raised (a handler may run a nested event loop):
// one that went hears nothing more, one that came hears the next event.

#include <cstddef>
#include <memory>
#include <string>

#include "playback/MediaEvents.h"

namespace rondeka {

class MediaListeners;

// One listener's subscription: it ends when this goes, or at Reset.
class MediaSubscription {
public:
    MediaSubscription() = default;
    ~MediaSubscription() { Reset(); }
    MediaSubscription(MediaSubscription&& other) noexcept;
    MediaSubscription& operator=(MediaSubscription&& other) noexcept;
    MediaSubscription(const MediaSubscription&) = delete;
    MediaSubscription& operator=(const MediaSubscription&) = delete;

    void Reset();

private:
    friend class MediaListeners;
    struct List;
    MediaSubscription(std::weak_ptr<List> list, MediaEvents* listener)
        : list_(std::move(list)), listener_(listener) {}

    std::weak_ptr<List> list_;
    MediaEvents* listener_ = nullptr;
};

// The component's side: it raises each event here, and every listener hears it.
class MediaListeners : public MediaEvents {
public:
    MediaListeners();
    MediaListeners(const MediaListeners&) = delete;
    MediaListeners& operator=(const MediaListeners&) = delete;

    [[nodiscard]] MediaSubscription Subscribe(MediaEvents& listener);
    // The listeners subscribed now.
    std::size_t Count() const;

    void StateChange(int oldState, int newState) override;
    void OpenComplete() override;
    void Error(int scode, const std::string& description) override;
    void KeyDown(int keyCode, int shift) override;
    void MouseDown(int button, int shift, double x, double y) override;
    void PositionChange(double oldPosition, double newPosition) override;

private:
    template <typename Call>
    void Raise(const Call& call);

    std::shared_ptr<MediaSubscription::List> list_;
};

}  // namespace rondeka
