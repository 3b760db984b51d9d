// The listeners of a media component's events: each hears every event in the order they
// subscribed, for as long as its subscription lasts, whichever of the two goes first, and a
// listener may come or go while an event is raised.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "playback/MediaListeners.h"

namespace rondeka::test {
namespace {

using ::testing::ElementsAre;

// Notes each event it hears, under its name, in one journal shared by all.
class Listener : public MediaEvents {
public:
    Listener(std::string name, std::vector<std::string>& heard)
        : name_(std::move(name)), heard_(heard) {}

    void StateChange(int oldState, int newState) override {
        Note("StateChange " + std::to_string(oldState) + " " + std::to_string(newState));
        if (onStateChange) onStateChange();
    }
    void OpenComplete() override { Note("OpenComplete"); }
    void Error(int scode, const std::string& description) override {
        Note("Error " + std::to_string(scode) + " " + description);
    }
    void KeyDown(int keyCode, int shift) override {
        Note("KeyDown " + std::to_string(keyCode) + " " + std::to_string(shift));
    }
    void MouseDown(int button, int, double, double) override {
        Note("MouseDown " + std::to_string(button));
    }
    void PositionChange(double, double newPosition) override {
        Note("PositionChange " + std::to_string(static_cast<int>(newPosition)));
    }

    std::function<void()> onStateChange;

private:
    void Note(const std::string& event) { heard_.push_back(name_ + ": " + event); }
    std::string name_;
    std::vector<std::string>& heard_;
};

TEST(MediaListenersTest, EveryListenerHearsEveryEventInTheOrderTheySubscribed) {
    std::vector<std::string> heard;
    Listener playback("playback", heard), mpris("mpris", heard);
    MediaListeners listeners;
    const MediaSubscription first = listeners.Subscribe(playback);
    const MediaSubscription second = listeners.Subscribe(mpris);
    listeners.StateChange(0, 2);
    listeners.OpenComplete();
    listeners.Error(5, "broken");
    listeners.KeyDown(34, 1);
    listeners.MouseDown(2, 0, 15, 30);
    listeners.PositionChange(1, 3);
    EXPECT_THAT(
        heard,
        ElementsAre("playback: StateChange 0 2", "mpris: StateChange 0 2", "playback: OpenComplete",
                    "mpris: OpenComplete", "playback: Error 5 broken", "mpris: Error 5 broken",
                    "playback: KeyDown 34 1", "mpris: KeyDown 34 1", "playback: MouseDown 2",
                    "mpris: MouseDown 2", "playback: PositionChange 3", "mpris: PositionChange 3"));
}

TEST(MediaListenersTest, ASubscriptionEndsWithItsHandleWhicheverSideGoesFirst) {
    std::vector<std::string> heard;
    Listener playback("playback", heard), mpris("mpris", heard);
    auto listeners = std::make_unique<MediaListeners>();
    MediaSubscription first = listeners->Subscribe(playback);
    {
        const MediaSubscription second = listeners->Subscribe(mpris);
        EXPECT_EQ(listeners->Count(), 2u);
    }
    listeners->OpenComplete();
    EXPECT_THAT(heard, ElementsAre("playback: OpenComplete"));
    EXPECT_EQ(listeners->Count(), 1u);

    // Moved, it still holds; the component going first leaves it nothing to let go of.
    MediaSubscription moved = std::move(first);
    EXPECT_EQ(listeners->Count(), 1u);
    listeners.reset();
    moved.Reset();
    first.Reset();
}

TEST(MediaListenersTest, ListenersThatComeOrGoDuringAnEventAreHeardOrSpared) {
    // A handler may run a nested event loop in which another listener goes (its window closes)
    // or a new one subscribes.
    std::vector<std::string> heard;
    Listener playback("playback", heard), mpris("mpris", heard), late("late", heard);
    MediaListeners listeners;
    MediaSubscription first = listeners.Subscribe(playback);
    MediaSubscription second = listeners.Subscribe(mpris);
    MediaSubscription third;
    playback.onStateChange = [&] {
        second.Reset();
        third = listeners.Subscribe(late);
        listeners.OpenComplete();  // raised from inside the handler
    };
    listeners.StateChange(0, 2);
    EXPECT_THAT(heard, ElementsAre("playback: StateChange 0 2", "playback: OpenComplete",
                                   "late: OpenComplete"));

    heard.clear();
    playback.onStateChange = nullptr;
    listeners.StateChange(2, 0);
    EXPECT_THAT(heard, ElementsAre("playback: StateChange 2 0", "late: StateChange 2 0"));
    EXPECT_EQ(listeners.Count(), 2u);
}

}  // namespace
}  // namespace rondeka::test
