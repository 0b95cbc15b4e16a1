// Points on the rendering: where they are plotted, the pick cells they are recorded in for both
// view sizes, the "O" marker for a shown point beyond the map, and the points window.
#include <gtest/gtest.h>

#include <map>

#include "render_test_model.h"

namespace render_test {
namespace {

// The cells of the map that hold a point, as (u, v) → point.
std::map<Pixel, int> Recorded(const render::PickTables& pick) {
  std::map<Pixel, int> out;
  for (int u = 0; u < 100; ++u) {
    for (int v = 0; v < 100; ++v) {
      if (pick.PointPickMap[u][v] != -1) out[{u, v}] = pick.PointPickMap[u][v];
    }
  }
  return out;
}

// The marker's cell: paper from (199, 49) to (208, 63), the test font's "O" in column 200.
void ExpectMarker(const platform::PixelFrame& frame, std::uint8_t ink, std::uint8_t paper) {
  for (int y = 49; y <= 63; ++y) {
    for (int x = 199; x <= 208; ++x) {
      const bool glyph_ink = x == 200 && y >= 50 && y <= 62;
      EXPECT_EQ(At(frame, x, y), glyph_ink ? ink : paper) << x << ", " << y;
    }
  }
}

TEST_F(RenderTest, PointsAtTheStartAnglesArePlottedAndRecordedInTheirCells) {
  AddPoint(model_, {49, 49, 50});
  AddPoint(model_, {99, 99, 99});
  Render(false);
  EXPECT_EQ(Holding(*screen_, kWhite), (PixelSet{{76, 50}, {106, 20}}));
  EXPECT_EQ(Recorded(pick_), (std::map<Pixel, int>{{{66, 50}, 1}, {{96, 20}, 2}}));
  EXPECT_EQ(At(*screen_, 200, 50), kBackground);  // no marker
  EXPECT_EQ(*back_, *screen_);
}

TEST_F(RenderTest, APointPlottedBeyondTheMapIsNotRecordedAndDrawsTheMarker) {
  view_.ZoomFactor = 1.2;
  AddPoint(model_, {99, 49, 50});  // view X 50: sx 76 + 36 = 112, cell column 102
  Render(false);
  EXPECT_EQ(At(*screen_, 112, 50), kWhite);
  EXPECT_TRUE(Recorded(pick_).empty());
  ExpectMarker(*screen_, kWhite, kBlack);
  ExpectMarker(*back_, kWhite, kBlack);
  EXPECT_EQ(At(*screen_, 209, 50), kBackground);
  EXPECT_EQ(At(*screen_, 200, 64), kBackground);
}

TEST_F(RenderTest, APointInTheMapsLastColumnPastItsEdgeIsRecordedAndMarked) {
  view_.ZoomFactor = 1.12;
  AddPoint(model_, {99, 49, 50});  // sx 76 + 33.6 = 109.6: the map value 99.6 is past 99
  Render(false);
  EXPECT_EQ(At(*screen_, 109, 50), kWhite);
  EXPECT_EQ(Recorded(pick_), (std::map<Pixel, int>{{{99, 50}, 1}}));
  ExpectMarker(*screen_, kWhite, kBlack);
}

TEST_F(RenderTest, OfTwoPointsInOneCellTheHigherNumberedIsRecorded) {
  struct Case {
    model::ModelPoint first, second;
  };
  // View X 0 and 1: pixel 76 and 76.6, both cell column 66.
  for (const Case c : {Case{{49, 49, 50}, {50, 49, 50}}, Case{{50, 49, 50}, {49, 49, 50}}}) {
    Reset();
    AddPoint(model_, c.first);
    AddPoint(model_, c.second);
    Render(false);
    EXPECT_EQ(Recorded(pick_), (std::map<Pixel, int>{{{66, 50}, 2}}));
    EXPECT_EQ(Holding(*screen_, kWhite), (PixelSet{{76, 50}}));
  }
}

TEST_F(RenderTest, HiddenPointsAreNeitherPlottedNorRecordedNorMarked) {
  view_.ShowPoints = false;
  view_.ZoomFactor = 1.2;
  AddPoint(model_, {49, 49, 50});
  AddPoint(model_, {99, 49, 50});
  Render(false);
  EXPECT_TRUE(Holding(*screen_, kWhite).empty());
  EXPECT_TRUE(Recorded(pick_).empty());
  EXPECT_EQ(At(*screen_, 200, 50), kBackground);
}

TEST_F(RenderTest, PointsOutsideThePointWindowAreLeftOut) {
  view_.ZoomFactor = 2.0;
  AddPoint(model_, {0, 49, 50});   // sx 76 − 58.8 = 17.2
  AddPoint(model_, {49, 0, 50});   // sy 50 + 58.8 = 108.8
  AddPoint(model_, {80, 49, 50});  // sx 76 + 37.2 = 113.2: shown and marked
  Render(false);
  EXPECT_EQ(Holding(*screen_, kWhite).count({113, 50}), 1u);
  EXPECT_EQ(At(*screen_, 17, 50), kBackground);  // left of the clear
  EXPECT_EQ(At(*screen_, 76, 99), kBackground);  // below it
  EXPECT_TRUE(Recorded(pick_).empty());
  ExpectMarker(*screen_, kWhite, kBlack);
}

TEST_F(RenderTest, TheLargeViewSharesThePointWindowAndMapsRowsFromItsOwnCentre) {
  AddPoint(model_, {49, 49, 50});  // (100, 100); cell (90, 50)
  AddPoint(model_, {49, 99, 50});  // (100, 70); cell (90, 20)
  AddPoint(model_, {69, 49, 50});  // (112, 100): beyond the map's columns, marked
  AddPoint(model_, {99, 49, 50});  // sx 130, outside the point window
  AddPoint(model_, {49, 0, 50});   // sy 129.4, outside the point window
  Render(true);
  EXPECT_EQ(Holding(*screen_, kWhite).size(), 3u + 13u);  // three points and the glyph's ink
  EXPECT_EQ(At(*screen_, 100, 100), kWhite);
  EXPECT_EQ(At(*screen_, 100, 70), kWhite);
  EXPECT_EQ(At(*screen_, 112, 100), kWhite);
  EXPECT_EQ(Recorded(pick_), (std::map<Pixel, int>{{{90, 50}, 1}, {{90, 20}, 2}}));
  // The marker covers part of the uncleared column 199; the rest keeps the old screen.
  ExpectMarker(*screen_, kWhite, kBlack);
  for (int y = 0; y < 200; ++y) {
    if (y < 49 || y > 63) {
      EXPECT_EQ(At(*screen_, 199, y), kBackground) << y;
    }
  }
  EXPECT_EQ(*back_, *screen_);
}

}  // namespace
}  // namespace render_test
