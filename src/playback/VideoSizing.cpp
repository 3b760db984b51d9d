#include "playback/VideoSizing.h"

#include <cmath>
#include <exception>

#include "core/AppState.h"
#include "core/text/UiText.h"
#include "core/windows/MainWindowLayout.h"
#include "core/windows/UserInterface.h"
#include "playback/MediaComponent.h"

namespace rondeka {

namespace {

using namespace main_window_layout;

constexpr const char* kBadModeMessage =
    UiTextMark("VideoSizing", "スクリーンサイズ調整でエラーが起りました");

}  // namespace

VideoSizing::VideoSizing(AppState& state, MediaComponent& media, UserInterface& ui)
    : state_(state), media_(media), ui_(ui) {}

double VideoSizing::BaseWidth() const {
    return main_window_layout::BaseWidth(state_.settings.ShowSaiseiControl);
}

void VideoSizing::SetMainWindowSize(double width, double height) {
    ui_.SetWindowSize(WindowId::Main, width, height);
}

void VideoSizing::ApplyScreenSize(int mode) {
    media_.SetFullScreen(false);
    switch (mode) {
        case screen_size::kStandard:
            media_.SetPictureSize(picture_size::kOwnSize);
            break;
        case screen_size::kDouble:
            media_.SetPictureSize(picture_size::kDouble);
            break;
        case screen_size::kFullScreen:
            // The picture size is left as it was.
            media_.SetFullScreen(true);
            break;
        case screen_size::kSixteenthOfScreen:
            media_.SetPictureSize(picture_size::kSixteenthOfScreen);
            break;
        case screen_size::kQuarterOfScreen:
            media_.SetPictureSize(picture_size::kQuarterOfScreen);
            break;
        case screen_size::kHalfOfScreen:
            media_.SetPictureSize(picture_size::kHalfOfScreen);
            break;
        case screen_size::kResizable:
            // Half the screen stays in force if the window is too small to fit the component.
            media_.SetPictureSize(picture_size::kHalfOfScreen);
            FitComponentToWindow();
            break;
        default:
            ui_.ShowMessage(OkMessage(UiText("VideoSizing", kBadModeMessage)));
            break;
    }
}

void VideoSizing::FitComponentToWindow() {
    try {
        const TwipsRect window = ui_.WindowRect(WindowId::Main);
        // The component refuses a negative size, as from a window less than 870 twips high.
        media_.SetWidth(window.width - kComponentWidthInset);
        media_.SetHeight(window.height - kComponentHeightInset);
        media_.SetPictureSize(picture_size::kFillWindow);
    } catch (const std::exception&) {
        // The rest of the fit is skipped; the picture keeps its previous size.
    }
}

void VideoSizing::FitWindowToVideo() {
    // Our own resizes below must not run the resize handler's fit again.
    state_.flags.SizingInProgress = true;
    // The three early endings (empty list, nothing loaded, no picture) leave SizingInProgress
    // set on purpose: while there is no picture the user may drag the main window to any size
    // and it stays so (and the resizable mode records nothing), until a fit runs to its end or
    // SetMainWindowWidth runs. Clearing it would make the window spring back to the base size
    // after every drag.
    try {
        const PlayList& list = state_.playList;
        if (list.PlayListCount <= 0) {
            SetMainWindowSize(BaseWidth(), kNoPictureHeight);
            return;
        }
        if (list.CurrentIndex <= 0) return;

        const bool noPicture = media_.PictureWidth() == 0 && media_.PictureHeight() == 0;
        if (noPicture && !state_.settings.showdisplay && !state_.settings.showtracker) {
            SetMainWindowSize(BaseWidth(), kNoPictureHeight);
            return;
        }

        switch (state_.settings.screensize) {
            case screen_size::kStandard:
            case screen_size::kDouble:
            case screen_size::kSixteenthOfScreen:
            case screen_size::kQuarterOfScreen:
            case screen_size::kHalfOfScreen: {
                const double width = media_.Width() + kWindowWidthAroundPicture;
                const double height = media_.Top() + media_.Height() + kWindowHeightBelowPicture;
                SetMainWindowSize(width >= BaseWidth() ? width : BaseWidth(), height);
                break;
            }
            case screen_size::kResizable: {
                // A window dragged down to no picture height or to the base width or less goes
                // back to the size last chosen by the user.
                const TwipsRect window = ui_.WindowRect(WindowId::Main);
                double width = window.width;
                double height = window.height;
                if (height <= kNoPictureHeight) height = state_.settings.LastFreeSizeHeight;
                if (width <= BaseWidth()) {
                    width = BaseWidth() < state_.settings.LastFreeSizeWidth
                                ? state_.settings.LastFreeSizeWidth
                                : BaseWidth();
                }
                if (width != window.width || height != window.height) {
                    SetMainWindowSize(width, height);
                }
                FitComponentToWindow();
                break;
            }
            default:
                // Full screen, or an unknown mode: the window is left alone.
                break;
        }
        state_.flags.SizingInProgress = false;
    } catch (const std::exception&) {
        state_.flags.SizingInProgress = false;
    }
}

void VideoSizing::SetMainWindowWidth() {
    state_.flags.SizingInProgress = true;
    try {
        SetMainWindowSize(BaseWidth(), ui_.WindowRect(WindowId::Main).height);
    } catch (const std::exception&) {
        state_.flags.SizingInProgress = false;
        throw;
    }
    state_.flags.SizingInProgress = false;
}

void VideoSizing::OnMainWindowResized() {
    if (state_.flags.SizingInProgress) return;
    if (state_.settings.screensize == screen_size::kResizable) {
        const TwipsRect window = ui_.WindowRect(WindowId::Main);
        state_.settings.LastFreeSizeHeight = static_cast<int32_t>(std::lround(window.height));
        state_.settings.LastFreeSizeWidth = static_cast<int32_t>(std::lround(window.width));
    }
    FitWindowToVideo();
}

}  // namespace rondeka
