// What the rendered-view tools work out before they edit the model: the clicked index through
// DepthOrder, the moved point's replacement, the viewer's display and mirror keys.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "render/pick_tables.h"
#include "tests/support/model_tables.h"
#include "tools/rendered/delete_triangle_tool.h"
#include "tools/rendered/move_point_tool.h"
#include "tools/rendered/viewer_tool.h"

namespace {

using testsupport::AddTriangle;
using testsupport::Corners;
using testsupport::CornersOf;
using testsupport::Points;

// Checks the small decisions behind three rendered-view tools on models built in memory, so no
// platform or renderer has to be started. Each test calls one helper directly and compares its
// result or the changed model. Point n starts as (n, 10 + n, 20 + n), so a wrong value in a
// failure shows which point or coordinate it came from.
TEST(DeleteTriangle, TheClickedIndexNamesATriangleThroughDepthOrder) {
  model::Model m = Points(4);
  for (int n = 0; n < 3; ++n) AddTriangle(m, {1, 2, 3});
  render::DepthTable order = render::IdentityDepthOrder();
  order[1] = 3;
  order[2] = 2;
  order[3] = 1;
  EXPECT_EQ(rendered::ClickedTriangle(1, order, m), 3);
  EXPECT_EQ(rendered::ClickedTriangle(3, order, m), 1);
  // Triangle numbers start at 1, which leaves 0 free to mean no triangle. Index 4 is already one
  // past the three triangles here.
  for (std::uint8_t index : {0, 4, 252, 253, 254, 255}) {
    EXPECT_EQ(rendered::ClickedTriangle(index, order, m), 0) << int{index};
  }
  // The order table still maps 1 to 3, so the 0 has to come from the check against the count.
  m.TriangleCount = 0;
  EXPECT_EQ(rendered::ClickedTriangle(1, order, m), 0);
}

TEST(MovedPoint, TheEnteredPointReplacesThePickedOneAndLeavesTheCount) {
  struct Case {
    // The picked point's number; with 0 or −1 the entered point is dropped and no other point
    // changes.
    int moved;
    std::vector<model::ModelPoint> points;  // 1…4 afterwards
  };
  const model::ModelPoint entered{45, 79, 69};
  const std::vector<Case> cases = {
      {2, {{1, 11, 21}, entered, {3, 13, 23}, {4, 14, 24}}},
      {4, {{1, 11, 21}, {2, 12, 22}, {3, 13, 23}, entered}},  // the last point
      {-1, {{1, 11, 21}, {2, 12, 22}, {3, 13, 23}, {4, 14, 24}}},
      {0, {{1, 11, 21}, {2, 12, 22}, {3, 13, 23}, {4, 14, 24}}},
  };
  for (const Case& c : cases) {
    model::Model m = Points(4);
    AddTriangle(m, {2, 4, 1});
    // A finished entry leaves the new point in the slot after the last one, so the count is 5
    // until the replacement takes it back to 4.
    m.PointTable[5] = entered;
    m.PointCount = 5;
    rendered::ReplaceMovedPoint(m, c.moved);
    EXPECT_EQ(m.PointCount, 4) << c.moved;
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(m.PointTable[static_cast<std::size_t>(i)],
                c.points[static_cast<std::size_t>(i - 1)])
          << "moved " << c.moved << ", point " << i;
    }
    EXPECT_EQ(CornersOf(m, 1), (Corners{2, 4, 1}));  // the triangles follow the point
  }
}

TEST(ViewerKeys, DisplayFlagsAndMirrorsWithoutARender) {
  struct Case {
    char key;
    bool wireframe, points;
    model::ModelPoint point1;  // (1, 11, 21) before
  };
  // A mirror key turns a coordinate v into 99 − v: x 1 gives 98, y 11 gives 88, z 21 gives 78.
  const std::vector<Case> cases = {
      {'w', true, true, {1, 11, 21}},   {'W', true, true, {1, 11, 21}},
      {'q', false, true, {1, 11, 21}},  {'Q', false, true, {1, 11, 21}},
      {'a', false, false, {1, 11, 21}}, {'A', false, false, {1, 11, 21}},
      {'s', false, true, {1, 11, 21}},  {'S', false, true, {1, 11, 21}},
      {'x', false, true, {98, 11, 21}}, {'X', false, true, {98, 11, 21}},
      {'c', false, true, {1, 88, 21}},  {'C', false, true, {1, 88, 21}},
      {'z', false, true, {1, 11, 78}},  {'Z', false, true, {1, 11, 78}},
  };
  for (const Case& c : cases) {
    render::ViewState view;
    // A new view has wireframe off and points shown, so q and s need the opposite start for their
    // effect to show.
    if (c.key == 'q' || c.key == 'Q') view.WireframeMode = true;
    if (c.key == 's' || c.key == 'S') view.ShowPoints = false;
    model::Model m = Points(1);
    EXPECT_TRUE(rendered::ApplyViewerKey(c.key, view, m)) << c.key;
    EXPECT_EQ(view.WireframeMode, c.wireframe) << c.key;
    EXPECT_EQ(view.ShowPoints, c.points) << c.key;
    EXPECT_EQ(m.PointTable[1], c.point1) << c.key;
  }
  render::ViewState view;
  model::Model m = Points(1);
  for (char key : {'4', '1', 'u', '2', ' ', 'e'})
    EXPECT_FALSE(rendered::ApplyViewerKey(key, view, m));
}

}  // namespace
