#pragma once
// The events a media component raises. The playback logic and the desktop's media controls
// listen to them, each on its own (MediaComponent::Subscribe).

#include <string>

namespace rondeka {

class MediaEvents {
public:
    virtual ~MediaEvents() = default;
    virtual void StateChange(int oldState, int newState) = 0;
    virtual void OpenComplete() = 0;
    virtual void Error(int scode, const std::string& description) = 0;
    // keyCode: the shortcut key codes of the transport controls; shift: the modifier state.
    virtual void KeyDown(int keyCode, int shift) = 0;
    virtual void MouseDown(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    virtual void PositionChange(double /*oldPosition*/, double /*newPosition*/) {}
};

}  // namespace rondeka
