// The renderer run on the modeller's own state, as the rendered-view tools run it.
#include "tools/rendered/render_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/platform.h"
#include "render/trig_tables.h"
#include "screen/screen.h"
#include "tests/render/render_test_model.h"

namespace render_test {
namespace {

// Runs the renderer once on a full modeller state and checks everything it leaves behind: the back
// buffer, the visible frame, the point pick map and the DAC. The frame is first filled with this
// value, so a pixel that still holds it was not drawn on.
constexpr std::uint8_t kOutside = 77;

TEST(RenderModelState, TheStateFormDrawsOnTheVisibleScreenIntoTheStatesPickTables) {
  platform::Options options;
  options.headless = true;
  std::string why;
  ASSERT_TRUE(platform::Start(options, why)) << why;
  auto state = std::make_unique<shell::VekState>();
  render::FillTrigTables(state->trig);
  state->palettes.DefaultPalette[40] = {63, 0, 0};
  AddViewTriangle(state->model, 0, 0, 0, 40);
  AddPoint(state->model, AtView(0, 0, 0));
  screen::VgaFrame().fill(kOutside);
  rendered::RenderView(*state, false);
  ASSERT_TRUE(state->BackBuffer);
  EXPECT_EQ(*state->BackBuffer, screen::VgaFrame());
  // The pick map's first index is the screen x less 10, so this pixel's pick is read at [66][50].
  EXPECT_EQ(At(screen::VgaFrame(), 76, 50), 254);  // the point over its triangle
  EXPECT_EQ(At(screen::VgaFrame(), 76, 53), 1);
  EXPECT_EQ(At(screen::VgaFrame(), 5, 5), kOutside);
  EXPECT_EQ(state->pick.PointPickMap[66][50], 4);
  EXPECT_EQ(platform::DacRead(1), (platform::DacEntry{32, 0, 0}));
  platform::Shutdown();
}

}  // namespace
}  // namespace render_test
