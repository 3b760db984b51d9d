// Under a window manager that frames kinds of window differently (openbox, told by
// openbox-tool-undecorated.xml to leave tool windows without a title bar), a window not yet
// framed stands in the frame last seen around a window of its own kind, never that of another.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "support/WaitFor.h"
#include "ui/shared/OuterGeometry.h"
#include "ui/shared/WindowManagerHints.h"

namespace rondeka {
namespace {

using test::WaitFor;

// Shows a window of the given kind and waits until the window manager has framed it; answers
// the frame it got.
QMargins FrameOnceShown(QWidget& window) {
    window.resize(240, 120);
    window.show();
    std::optional<QMargins> frame;
    EXPECT_TRUE(WaitFor([&] {
        if (const auto told = WindowManagerFrame(&window); told && *told) frame = **told;
        return frame.has_value();
    }));
    // FrameMargins remembers the frame for the window's kind as it reads it.
    EXPECT_EQ(FrameMargins(&window), frame.value_or(QMargins()));
    return frame.value_or(QMargins());
}

TEST(FrameKindsTest, AWindowNotYetFramedStandsInTheFrameOfItsOwnKind) {
    QWidget dialog(nullptr, Qt::Dialog);
    QWidget tool(nullptr, Qt::Tool);
    const QMargins dialogFrame = FrameOnceShown(dialog);
    const QMargins toolFrame = FrameOnceShown(tool);  // framed last
    ASSERT_NE(dialogFrame, toolFrame) << "the window manager should frame the two kinds apart";

    // Windows of each kind, not shown yet: each stands in its own kind's frame, whichever
    // window was framed last.
    QWidget nextDialog(nullptr, Qt::Dialog);
    QWidget nextTool(nullptr, Qt::Tool);
    EXPECT_EQ(FrameMargins(&nextDialog), dialogFrame);
    EXPECT_EQ(FrameMargins(&nextTool), toolFrame);
    // And a kind never framed stands in none.
    QWidget splash(nullptr, Qt::SplashScreen);
    EXPECT_EQ(FrameMargins(&splash), QMargins());
}

}  // namespace
}  // namespace rondeka
