// Linked into every test executable that needs a QApplication (rondeka_add_test ... QT): the
// application is made before the first test runs and only then, so listing the tests (which
// the build does, without a display) needs no display.

#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <memory>

#include "playback/mpv/PictureApplicationAttributes.h"

namespace {

class QtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (QApplication::instance() != nullptr) return;
        // As in the program.
        rondeka::SetPictureApplicationAttributes(rondeka::RequestedPlatformName(argc_, argv_));
        app_ = std::make_unique<QApplication>(argc_, argv_);
        std::setlocale(LC_NUMERIC, "C");  // libmpv needs it; Qt has set the user's locale
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "rondeka";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
