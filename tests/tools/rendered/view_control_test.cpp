// The view keys, the spin and the render that follows it, on a headless machine: each key's
// effect and its limit, one key per pass, a render only for zoom keys and while spinning, and
// angles kept inside the trig tables whatever they were.
#include "tools/rendered/view_control.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "render/trig_tables.h"
#include "screen/screen.h"
#include "tests/support/headless_machine.h"

namespace {

using rendered::SpinSpeeds;

struct KeyCase {
  char key;
  SpinSpeeds spin;  // after the key, from all speeds 0
  double zoom;      // after the key, from 1.0
  std::uint8_t draw_colour;
};

TEST(ViewKeys, EachKeyChangesItsSpeedZoomOrColour) {
  const model::ColourRoles roles{10, 11, 12, 13};  // black, white, blue, red
  const std::vector<KeyCase> cases = {
      {'4', {0, 5, 0}, 1.0, 99},  {'6', {0, -5, 0}, 1.0, 99}, {'5', {5, 0, 0}, 1.0, 99},
      {'8', {-5, 0, 0}, 1.0, 99}, {'7', {0, 0, 5}, 1.0, 99},  {'9', {0, 0, -5}, 1.0, 99},
      {'1', {}, 0.8, 99},         {'3', {}, 1.2, 99},         {'u', {}, 1.0, 11},
      {'U', {}, 1.0, 11},         {'i', {}, 1.0, 12},         {'I', {}, 1.0, 12},
      {'o', {}, 1.0, 13},         {'O', {}, 1.0, 13},         {'p', {}, 1.0, 10},
      {'P', {}, 1.0, 10},         {'2', {}, 1.0, 99},         {'x', {}, 1.0, 99},
      {' ', {}, 1.0, 99},         {'0', {}, 1.0, 99},
  };
  for (const KeyCase& c : cases) {
    SpinSpeeds spin;
    double zoom = 1.0;
    std::uint8_t colour = 99;
    rendered::ApplyViewKey(c.key, roles, colour, zoom, spin);
    EXPECT_EQ(spin, c.spin) << c.key;
    EXPECT_DOUBLE_EQ(zoom, c.zoom) << c.key;
    EXPECT_EQ(colour, c.draw_colour) << c.key;
  }
}

TEST(ViewKeys, SpeedsStopAtThirtyEitherWay) {
  const model::ColourRoles roles;
  std::uint8_t colour = 0;
  double zoom = 1.0;
  SpinSpeeds spin;
  for (int n = 0; n < 10; ++n) {
    for (char key : {'4', '5', '7'}) rendered::ApplyViewKey(key, roles, colour, zoom, spin);
  }
  EXPECT_EQ(spin, (SpinSpeeds{30, 30, 30}));
  for (int n = 0; n < 20; ++n) {
    for (char key : {'6', '8', '9'}) rendered::ApplyViewKey(key, roles, colour, zoom, spin);
  }
  EXPECT_EQ(spin, (SpinSpeeds{-30, -30, -30}));
}

TEST(ViewKeys, ZoomHasNoBound) {
  const model::ColourRoles roles;
  std::uint8_t colour = 0;
  double zoom = 1.0;
  SpinSpeeds spin;
  for (int n = 0; n < 5; ++n) rendered::ApplyViewKey('1', roles, colour, zoom, spin);
  EXPECT_NEAR(zoom, 0.0, 1e-9);
  rendered::ApplyViewKey('1', roles, colour, zoom, spin);
  EXPECT_NEAR(zoom, -0.2, 1e-9);
}

TEST(Angles, AdvanceIntoZeroTo359) {
  struct Case {
    int angle, speed, result;
  };
  for (const Case& c :
       {Case{180, 5, 185}, Case{355, 5, 0}, Case{350, 30, 20}, Case{0, -5, 355}, Case{10, -30, 340},
        Case{359, 0, 359}, Case{725, 5, 10}, Case{-725, 0, 355}, Case{-30, -30, 300}}) {
    EXPECT_EQ(rendered::AdvanceAngle(c.angle, c.speed), c.result) << c.angle << " + " << c.speed;
  }
  // Every angle, however far out, comes back into the tables' whole turn.
  for (int angle : {INT_MAX, INT_MIN, INT_MAX - 3, INT_MIN + 7, 1000000007, -999999937}) {
    for (int speed = -30; speed <= 30; speed += 5) {
      const int a = rendered::AdvanceAngle(angle, speed);
      EXPECT_GE(a, 0);
      EXPECT_LE(a, 359);
      EXPECT_EQ(((static_cast<long long>(angle) + speed) % 360 + 360) % 360, a);
    }
  }
}

TEST(Angles, AllThreeTurnOnEveryPass) {
  render::ViewState view;
  rendered::AdvanceAngles(view, SpinSpeeds{5, -10, 30});
  EXPECT_EQ(view.AngleX, 5);
  EXPECT_EQ(view.AngleY, 170);
  EXPECT_EQ(view.AngleZ, 30);
}

TEST(Angles, APassRendersOnZoomKeysAndWhileAnySpeedIsNotZero) {
  EXPECT_TRUE(rendered::PassRenders('1', {}));
  EXPECT_TRUE(rendered::PassRenders('3', {}));
  EXPECT_FALSE(rendered::PassRenders('4', {}));  // a speed key that brought the speed back to 0
  EXPECT_FALSE(rendered::PassRenders('u', {}));
  EXPECT_FALSE(rendered::PassRenders(' ', {}));
  EXPECT_TRUE(rendered::PassRenders(' ', {0, 0, -5}));
  EXPECT_TRUE(rendered::PassRenders(' ', {5, 0, 0}));
}

// ViewControlStep on the modeller's state: the keys come from the keyboard buffer and the
// render lands on the visible screen.
class ViewControlStep : public testsupport::OnHeadlessMachine {
 protected:
  void SetUp() override {
    render::FillTrigTables(state_.trig);
    screen::SetGraphicsMode();
    screen::ClearFrame(screen::VgaFrame(), kCanary);
    state_.cursor.DrawColour = 0;
  }
  bool Rendered() const {
    // The small view clears x 19–117, y 0–98 in ColourBlack.
    return screen::GetPixel(60, 60, screen::VgaFrame()) == state_.roles.ColourBlack;
  }
  static constexpr std::uint8_t kCanary = 77;
  shell::VekState state_;
  SpinSpeeds spin_;
};

TEST_F(ViewControlStep, ASpeedKeyTurnsAndRendersInTheSamePass) {
  platform::PushKeys("4");
  EXPECT_EQ(rendered::ViewControlStep(state_, spin_, false), '4');
  EXPECT_EQ(spin_, (SpinSpeeds{0, 5, 0}));
  EXPECT_EQ(state_.view.AngleY, 185);
  EXPECT_TRUE(Rendered());
  // The next pass without a key goes on turning.
  EXPECT_EQ(rendered::ViewControlStep(state_, spin_, false), ' ');
  EXPECT_EQ(state_.view.AngleY, 190);
}

TEST_F(ViewControlStep, ColourKeysAndOtherKeysDoNotRender) {
  platform::PushKeys("o");
  EXPECT_EQ(rendered::ViewControlStep(state_, spin_, false), 'o');
  EXPECT_EQ(state_.cursor.DrawColour, state_.roles.ColourRed);
  platform::PushKeys("k");
  EXPECT_EQ(rendered::ViewControlStep(state_, spin_, false), 'k');  // read and dropped
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_FALSE(Rendered());
  EXPECT_EQ(state_.view.AngleY, 180);
}

TEST_F(ViewControlStep, ZoomKeysRenderOnceAndOneKeyIsReadPerPass) {
  platform::PushKeys("33");
  EXPECT_EQ(rendered::ViewControlStep(state_, spin_, false), '3');
  EXPECT_DOUBLE_EQ(state_.view.ZoomFactor, 1.2);
  EXPECT_TRUE(Rendered());
  EXPECT_TRUE(platform::KeyWaiting());
  screen::ClearFrame(screen::VgaFrame(), kCanary);
  EXPECT_EQ(rendered::ViewControlStep(state_, spin_, false), '3');
  EXPECT_TRUE(Rendered());
  screen::ClearFrame(screen::VgaFrame(), kCanary);
  EXPECT_EQ(rendered::ViewControlStep(state_, spin_, false), ' ');
  EXPECT_FALSE(Rendered());  // the picture stays as last drawn
}

TEST_F(ViewControlStep, ASpeedBroughtBackToZeroLeavesThePictureAsLastDrawn) {
  platform::PushKeys("5");
  rendered::ViewControlStep(state_, spin_, true);
  screen::ClearFrame(screen::VgaFrame(), kCanary);
  platform::PushKeys("8");
  rendered::ViewControlStep(state_, spin_, true);
  EXPECT_EQ(spin_, SpinSpeeds{});
  EXPECT_EQ(state_.view.AngleX, 5);
  EXPECT_EQ(screen::GetPixel(150, 150, screen::VgaFrame()), kCanary);
}

TEST_F(ViewControlStep, AnglesFarOutsideTheTablesComeBackIntoThem) {
  state_.view.AngleX = INT_MAX;
  state_.view.AngleY = INT_MIN;
  state_.view.AngleZ = -31;
  spin_ = SpinSpeeds{30, -30, 5};
  rendered::ViewControlStep(state_, spin_, false);
  for (int a : {state_.view.AngleX, state_.view.AngleY, state_.view.AngleZ}) {
    EXPECT_GE(a, 0);
    EXPECT_LE(a, 359);
  }
  EXPECT_EQ(state_.view.AngleZ, 334);
}

}  // namespace
