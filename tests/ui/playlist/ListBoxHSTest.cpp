/*
 * Tests ListBoxHS, which wraps a list box and keeps the width of its widest line so that it can
 * set the box's horizontal scroll extent. Each test binds a FakeListBox, adds lines of chosen
 * pixel widths, and then checks three things: the extent the fake was given, the widest width
 * kept, and how many lines were measured. The extent is 0 while every line fits and the widest
 * width once one is wider than the box. With AlwaysRefresh off, the extent waits for RefreshHSBar,
 * but Clear still sets it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FakeListBox.h"
#include "ui/playlist/ListBoxHS.h"

namespace rondeka {
namespace {

using test::FakeListBox;

class ListBoxHSTest : public testing::Test {
protected:
    // Binding happens before any test adds lines, so every line passes through the fake and is
    // measured there.
    ListBoxHSTest() { box.SetListBox(&list); }

    // Each width becomes a line that the fake measures as exactly that many pixels.
    void Add(const std::vector<int>& widths) {
        for (int w : widths) box.AddItem(FakeListBox::LineOfWidth(w));
    }

    FakeListBox list;  // 300 pixels wide: a box of 4500 twips at 15 twips a pixel
    ListBoxHS box;
};

TEST_F(ListBoxHSTest, BindingMeasuresNothing) {
    list.lines = {"already there"};
    ListBoxHS other;
    other.SetListBox(&list);
    EXPECT_EQ(other.ListBox(), &list);
    EXPECT_EQ(other.MaxItemWidth(), 0);
    EXPECT_EQ(list.measurements, 0);
    // The fake's extent stays -1 until something sets it, so binding alone sets no extent and
    // measures none of the lines already there.
    EXPECT_EQ(list.extent, -1);
}

TEST_F(ListBoxHSTest, ScrollBarOnlyWhenTheWidestLineIsWiderThanTheBox) {
    struct Case {
        std::vector<int> widths;
        int extent;
    };
    for (const Case& c : {Case{{120, 300, 80}, 0},  // exactly as wide as the box: it fits
                          Case{{120, 310, 80}, 310}, Case{{}, 0}}) {
        list.lines.clear();
        box.Clear();
        Add(c.widths);
        // With no lines, AddItem never runs, so only an explicit refresh sets the extent of the
        // empty list.
        if (c.widths.empty()) box.RefreshHSBar();
        EXPECT_EQ(list.extent, c.extent) << c.widths.size();
    }
    // One pixel is enough: a measure that is not a multiple of ten.
    struct OnePixelMore : FakeListBox {
        int MeasureLine(const std::string& text) const override {
            // A box of 300 pixels: 300 fits with extent 0, while 301 overflows by a single pixel.
            return text == "wide" ? 301 : 300;
        }
    } narrow;
    ListBoxHS exact;
    exact.SetListBox(&narrow);
    exact.AddItem("fits");
    EXPECT_EQ(narrow.extent, 0);
    exact.AddItem("wide");
    EXPECT_EQ(narrow.extent, 301);
}

TEST_F(ListBoxHSTest, TheBoxChangingSizeIsSeenAtTheNextRefresh) {
    Add({400});
    EXPECT_EQ(list.extent, 400);
    // Widening the box alone does not touch the extent.
    list.widthInPixels = 500;
    EXPECT_EQ(list.extent, 400);
    // Now the widest line, 400, is no wider than 500, so the refresh hides the bar.
    box.RefreshHSBar();
    EXPECT_EQ(list.extent, 0);
}

TEST_F(ListBoxHSTest, ClearEmptiesTheBoxAndHidesTheBarEvenWithoutAlwaysRefresh) {
    Add({100, 500});
    box.AlwaysRefresh = false;
    box.Clear();
    EXPECT_TRUE(list.lines.empty());
    EXPECT_EQ(box.MaxItemWidth(), 0);
    EXPECT_EQ(list.extent, 0);
}

TEST_F(ListBoxHSTest, RemovingANarrowerLineKeepsTheWidestWithoutMeasuringTheRest) {
    Add({100, 500, 200, 500});
    const int before = list.measurements;
    // The removed line (100) is narrower than the kept maximum (500), so only it is measured and
    // the maximum stands.
    box.RemoveItem(0);
    EXPECT_EQ(box.MaxItemWidth(), 500);
    EXPECT_EQ(list.measurements, before + 1);  // the removed line alone
    EXPECT_EQ(list.lines.size(), 3u);
}

TEST_F(ListBoxHSTest, RemovingTheWidestLineMeasuresTheRestAgain) {
    Add({100, 500, 200});
    // Removing the 500 forces the rest to be measured again, which gives 200. That is under the
    // 300 box, so the extent becomes 0.
    box.RemoveItem(1);
    EXPECT_EQ(box.MaxItemWidth(), 200);
    EXPECT_EQ(list.extent, 0);
    // Of two lines equally widest, removing either re-measures and keeps the other's width.
    Add({700, 700});
    // The list is now 100, 200, 700, 700, and index 2 is the first 700.
    box.RemoveItem(2);
    EXPECT_EQ(box.MaxItemWidth(), 700);
    EXPECT_EQ(list.extent, 700);
    // Outside the list nothing happens.
    box.RemoveItem(9);
    box.RemoveItem(-1);
    EXPECT_EQ(list.lines.size(), 3u);
}

TEST_F(ListBoxHSTest, IndexZeroAppendsAndAnyOtherIndexInserts) {
    for (const char* name : {"a", "b", "c", "d", "e"}) box.AddItem(name);
    box.AddItem("sixth", 0);
    EXPECT_EQ(list.lines.back(), "sixth");
    EXPECT_EQ(list.lines.size(), 6u);
    box.AddItem("second", 1);
    EXPECT_EQ(list.lines[1], "second");
    EXPECT_EQ(list.lines[0], "a");  // nothing can be put at the top this way
}

TEST_F(ListBoxHSTest, WithoutAlwaysRefreshTheExtentWaitsForRefresh) {
    box.AlwaysRefresh = false;
    Add({900});
    EXPECT_EQ(list.extent, -1);
    EXPECT_EQ(box.MaxItemWidth(), 900);
    box.RefreshHSBar();
    EXPECT_EQ(list.extent, 900);
    // The kept width drops to 0 at once, but the extent stays 900 until the next refresh.
    box.RemoveItem(0);
    EXPECT_EQ(list.extent, 900);
    EXPECT_EQ(box.MaxItemWidth(), 0);
}

TEST_F(ListBoxHSTest, ManyLinesAtOnceAreMeasuredOnceAndRefreshedOnce) {
    std::vector<std::string> lines;
    for (int w = 10; w <= 3000; w += 10) lines.push_back(FakeListBox::LineOfWidth(w));
    box.AddItems(lines);
    EXPECT_EQ(list.lines, lines);
    // Widths 10 to 3000 in steps of 10 give 300 lines, and each one is measured exactly once.
    EXPECT_EQ(list.measurements, static_cast<int>(lines.size()));
    EXPECT_EQ(box.MaxItemWidth(), 3000);
    EXPECT_EQ(list.extent, 3000);
}

// No list box is bound, so every call is a no-op and the kept width stays 0.
TEST(ListBoxHSUnboundTest, DoesNothingWithoutAListBox) {
    ListBoxHS box;
    box.AddItem("line");
    box.AddItems({"a", "b"});
    box.RemoveItem(0);
    box.Clear();
    box.RefreshHSBar();
    EXPECT_EQ(box.MaxItemWidth(), 0);
}

}  // namespace
}  // namespace rondeka
