#pragma once
// A media component that plays nothing: it records every call the logic makes, keeps whatever
// state a test sets, can make any call fail, and raises the component's events on request.
// Shared by the display-free tests.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/errors/RuntimeError.h"
#include "playback/MediaComponent.h"

namespace rondeka::test {

class FakeMediaComponent : public MediaComponent {
public:
    // What was asked of the component, in order per kind.
    std::vector<std::string> fileNames;      // every file name set
    std::vector<std::string> nextFileNames;  // every next file name given
    std::vector<int> playCounts;             // every play count set
    std::vector<double> positions;           // every position set
    std::vector<int> pictureSizes;           // every picture size set
    std::vector<bool> fullScreens;           // every full screen value set
    std::vector<bool> timePanels;
    std::vector<bool> positionBars;
    std::vector<bool> spareSwitches;
    int runs = 0;
    int pauses = 0;
    int stops = 0;

    // State the logic reads; tests set it freely. Setting a file name makes the file "open and
    // run" (state 2, ready 4) unless the test changes that afterwards.
    int state = media_state::kNothingLoaded;
    int ready = ready_state::kComplete;
    double position = 0;
    double duration = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    double top = 0, left = 0, width = 0, height = 0;
    int pictureSize = picture_size::kOwnSize;
    bool fullScreen = false;
    int playCount = 1;
    std::string fileName;

    // Names of the calls that throw RuntimeError(kMedia), e.g. "SetFileName", "Position",
    // "CurrentState", "Pause". A negative width or height is refused as by the real component.
    std::set<std::string> failing;
    // Runs after a file name was set (for example to re-enter the logic, as a nested event
    // loop in the real component could).
    std::function<void(const std::string&)> onSetFileName;

    // Whoever listens to the component's events.
    MediaListeners listeners;

    // Events, raised to the listeners as the real component would.
    void FinishFile() {  // the last play of the file ended
        SetStateAndNotify(media_state::kStopped, ready_state::kComplete);
    }
    void SetStateAndNotify(int newState, int newReady = ready_state::kComplete) {
        const int oldState = state;
        state = newState;
        ready = newReady;
        listeners.StateChange(oldState, newState);
    }
    void RaiseOpenComplete() { listeners.OpenComplete(); }
    void RaiseError(int scode = 0, const std::string& description = "cannot render") {
        listeners.Error(scode, description);
    }
    void PressKey(int keyCode, int shift = 0) { listeners.KeyDown(keyCode, shift); }

    MediaSubscription Subscribe(MediaEvents& listener) override {
        return listeners.Subscribe(listener);
    }

    void SetFileName(const std::string& path) override {
        Change("SetFileName");
        fileNames.push_back(path);
        fileName = path;
        state = media_state::kRunning;
        ready = ready_state::kComplete;
        position = 0;
        if (onSetFileName) onSetFileName(path);
    }
    std::string FileName() const override { return Checked("FileName", fileName); }
    // Not one of the steps the journal orders: preparing ahead changes nothing the user sees.
    void SetNextFileName(const std::string& path) override {
        Check("SetNextFileName");
        nextFileNames.push_back(path);
    }
    void SetPlayCount(int count) override {
        Change("SetPlayCount");
        playCounts.push_back(count);
        playCount = count;
    }
    int PlayCount() const override { return Checked("PlayCount", playCount); }

    int CurrentState() const override { return Checked("CurrentState", state); }
    int ReadyState() const override { return Checked("ReadyState", ready); }

    double Position() const override { return Checked("Position", position); }
    void SetPosition(double seconds) override {
        Change("SetPosition");
        positions.push_back(seconds);
        position = seconds;
    }
    double Duration() const override { return Checked("Duration", duration); }

    void SetPictureSize(int size) override {
        Change("SetPictureSize");
        pictureSizes.push_back(size);
        pictureSize = size;
    }
    int PictureSize() const override { return Checked("PictureSize", pictureSize); }
    void SetFullScreen(bool on) override {
        Change("SetFullScreen");
        fullScreens.push_back(on);
        fullScreen = on;
    }
    bool FullScreen() const override { return Checked("FullScreen", fullScreen); }
    void SetTimePanel(bool shown) override {
        Change("SetTimePanel");
        timePanels.push_back(shown);
    }
    void SetPositionBar(bool shown) override {
        Change("SetPositionBar");
        positionBars.push_back(shown);
    }
    void SetSpareSwitch(bool on) override {
        Change("SetSpareSwitch");
        spareSwitches.push_back(on);
    }
    int PictureWidth() const override { return Checked("PictureWidth", pictureWidth); }
    int PictureHeight() const override { return Checked("PictureHeight", pictureHeight); }

    double Top() const override { return Checked("Top", top); }
    double Left() const override { return Checked("Left", left); }
    double Width() const override { return Checked("Width", width); }
    double Height() const override { return Checked("Height", height); }
    void SetTop(double twips) override {
        Change("SetTop");
        top = twips;
    }
    void SetLeft(double twips) override {
        Change("SetLeft");
        left = twips;
    }
    void SetWidth(double twips) override {
        Change("SetWidth");
        if (twips < 0) throw RuntimeError(error_code::kInvalidCall, "negative width");
        width = twips;
    }
    void SetHeight(double twips) override {
        Change("SetHeight");
        if (twips < 0) throw RuntimeError(error_code::kInvalidCall, "negative height");
        height = twips;
    }

    // Run resumes a paused file and plays a stopped one again; with nothing loaded it does
    // nothing.
    void Run() override {
        Change("Run");
        ++runs;
        if (state != media_state::kNothingLoaded) state = media_state::kRunning;
    }
    void Pause() override {
        Change("Pause");
        ++pauses;
        if (state != media_state::kNothingLoaded) state = media_state::kPaused;
    }
    void Stop() override {
        Change("Stop");
        ++stops;
        if (state != media_state::kNothingLoaded) state = media_state::kStopped;
    }

    // When set, every change asked of the component is noted here by its call's name, in order
    // (shared with other doubles, to check the order of steps across them).
    std::vector<std::string>* journal = nullptr;

private:
    void Change(const std::string& call) {
        Check(call);
        if (journal != nullptr) journal->push_back(call);
    }
    void Check(const std::string& call) const {
        if (failing.count(call)) {
            throw RuntimeError(error_code::kMedia, call + " failed");
        }
    }
    template <typename T>
    T Checked(const std::string& call, T value) const {
        Check(call);
        return value;
    }
};

}  // namespace rondeka::test
