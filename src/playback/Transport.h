#pragma once
// The transport controls: rewind and fast forward by one second, pause and resume, the forced
// pause that brackets the settings dialog, and the keyboard shortcuts of the media component
// and the play list window.

namespace rondeka {

struct AppState;
class MediaComponent;
class Sequencer;
class UserInterface;

class Transport {
public:
    Transport(AppState& state, MediaComponent& media, UserInterface& ui, Sequencer& sequencer);
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    // Rewind one second, not below 0; works while paused too. Component failures are ignored.
    void hidari();
    // Fast forward one second, not beyond the end, only while running and only when the
    // position is still short of the duration in whole seconds. Failures end it silently.
    void migi();
    // Resumes a paused file (and refreshes the title) or pauses a running one.
    void PauseClick();

    // Pauses a running file; true when it did. A failure is reported as "強制ポーズ".
    bool ForcePause();
    // Resumes a paused file; true when it did. A failure is reported as "強制ポーズ解除".
    bool ForceResume();

    // The settings dialog's bracket: the Config button pauses a running file, and closing the
    // dialog resumes it only when that pause happened. A file the user paused stays paused.
    void PauseForSettings();
    void ResumeAfterSettings();

    // One key-down of the component or of the play list. Pending events run first, so a queued
    // end of file is handled before the key; keys act only while a file is paused or running.
    // The shift state is not read: Shift+PageDown acts as PageDown.
    void ShortCutKeyDown(int keyCode, int shift);

private:
    AppState& state_;
    MediaComponent& media_;
    UserInterface& ui_;
    Sequencer& sequencer_;
};

}  // namespace rondeka
