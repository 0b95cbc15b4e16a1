// Plotting model points in the four panes: the mapping with its absolute values, unset
// coordinates, counts of none and of more than the table holds, and points far off the screen.
#include "shell/model_points.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "panel_helpers.h"

namespace {

using panel_test::At;
using panel_test::Changed;
using panel_test::FilledFrame;
using panel_test::PixelSet;

model::PointSlots Points(const std::vector<model::ModelPoint>& points) {
  model::PointSlots slots{};
  for (std::size_t i = 0; i < points.size(); ++i) slots[i + 1] = points[i];
  return slots;
}

TEST(PlotModelPoints, PaneMapping) {
  struct Case {
    model::ModelPoint point;
    PixelSet pixels;  // front, right, above, left; off-screen ones left out
  };
  for (const Case& c : {
           Case{{0, 0, 0}, {{110, 199}, {109, 199}, {110, 99}, {210, 199}}},
           Case{{99, 99, 99}, {{209, 100}, {10, 100}, {209, 0}, {309, 100}}},
           Case{{20, 30, 40}, {{130, 169}, {69, 169}, {130, 59}, {250, 169}}},
           // Z unset: the above, right and left pixels all fall just inside the front pane.
           Case{{20, 30, -1}, {{130, 169}, {110, 169}, {130, 100}, {209, 169}}},
           // All unset: only the above pixel (109,100) is on the screen.
           Case{{-1, -1, -1}, {{109, 100}}},
           // Moved up by 100: only the above pixel stays on the screen.
           Case{{199, 199, 199}, {{309, 100}}},
       }) {
    auto frame = FilledFrame(0);
    shell::PlotModelPoints(1, Points({c.point}), 5, *frame);
    EXPECT_EQ(Changed(*frame, 0), c.pixels)
        << "point " << c.point.x << "," << c.point.y << "," << c.point.z;
    for (const auto& [x, y] : c.pixels) EXPECT_EQ(At(*frame, x, y), 5);
  }
}

TEST(PlotModelPoints, CountsOfNoneDrawNothing) {
  const model::PointSlots points = Points({{0, 0, 0}, {50, 50, 50}});
  for (const int count : {0, -1, -32768}) {
    auto frame = FilledFrame(0);
    shell::PlotModelPoints(count, points, 5, *frame);
    EXPECT_TRUE(Changed(*frame, 0).empty()) << "count " << count;
  }
}

TEST(PlotModelPoints, PlotsPointsOneToCountOnly) {
  // Slot 0 is never a point; slot 3 lies past the count.
  model::PointSlots points = Points({{0, 0, 0}, {99, 99, 99}, {50, 50, 50}});
  points[0] = {20, 30, 40};
  auto frame = FilledFrame(0);
  shell::PlotModelPoints(2, points, 5, *frame);
  EXPECT_EQ(Changed(*frame, 0), (PixelSet{{110, 199},
                                          {109, 199},
                                          {110, 99},
                                          {210, 199},
                                          {209, 100},
                                          {10, 100},
                                          {209, 0},
                                          {309, 100}}));
}

TEST(PlotModelPoints, CountsPastTheTableStopAtItsEnd) {
  // Every slot unset but the last, 256.
  model::PointSlots points{};
  points[256] = {50, 50, 50};
  for (const int count : {256, 257, 1000, 32767}) {
    auto frame = FilledFrame(0);
    shell::PlotModelPoints(count, points, 5, *frame);
    EXPECT_EQ(Changed(*frame, 0),
              (PixelSet{{109, 100}, {160, 149}, {59, 149}, {160, 49}, {260, 149}}))
        << "count " << count;
  }
}

TEST(PlotModelPoints, PointsFarOffTheScreenWriteNothingOutsideTheFrame) {
  // The frame with guard bytes on both sides.
  struct Guarded {
    std::array<std::uint8_t, 4096> before;
    platform::PixelFrame frame;
    std::array<std::uint8_t, 4096> after;
  };
  auto g = std::make_unique<Guarded>();
  g->before.fill(0xA5);
  g->frame.fill(0);
  g->after.fill(0xA5);
  const model::PointSlots points = Points({
      {-200, 500, 300},
      {-101, -101, -101},
      {32767, 32767, 32767},
      {-32768, -32768, -32768},
      {32767, -32768, 32767},
      {-32768, 32767, -32768},
      {-400, 299, -1000},
  });
  shell::PlotModelPoints(7, points, 5, g->frame);
  for (const std::uint8_t b : g->before) ASSERT_EQ(b, 0xA5);
  for (const std::uint8_t b : g->after) ASSERT_EQ(b, 0xA5);
  EXPECT_TRUE(Changed(g->frame, 0).empty());
}

}  // namespace
