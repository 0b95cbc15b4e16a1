// PutPixel, GetPixel, ClearFrame and DegToRad; and that no routine touches memory beyond the
// frame, whatever coordinates it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numbers>

#include "screen/screen.h"
#include "tests/screen/frame_helpers.h"

namespace {

using screen_test::BlankFrame;

// Checks single pixels, whole-frame clearing and clipping by comparing frame bytes with values
// computed by hand. Each test first gives the frame a known content, so a stray write or a wrapped
// read shows up as a wrong byte. The clipping test also sets guard bytes directly around the frame
// and inspects them after all the drawing is done. The angle conversion at the end is independent
// of the frame.
TEST(PixelTest, PixelXYIsByteYTimes320PlusX) {
  struct Case {
    int x, y, offset;
  };
  for (const Case c : {Case{0, 0, 0}, Case{319, 0, 319}, Case{0, 1, 320}, Case{3, 2, 643},
                       Case{0, 199, 63680}, Case{319, 199, 63999}}) {
    auto frame = BlankFrame();
    screen::PutPixel(c.x, c.y, 200, *frame);
    EXPECT_EQ((*frame)[c.offset], 200) << c.x << ", " << c.y;
    // The frame starts at zero in every case, so 63,999 remaining zeros prove that exactly one
    // byte was set.
    EXPECT_EQ(std::count(frame->begin(), frame->end(), 0), screen::kWidth * screen::kHeight - 1);
    EXPECT_EQ(screen::GetPixel(c.x, c.y, *frame), 200);
  }
}

TEST(PixelTest, ClearFrameSetsEveryByte) {
  auto frame = BlankFrame();
  (*frame)[1234] = 9;
  screen::ClearFrame(*frame, 0x5A);
  EXPECT_TRUE(std::all_of(frame->begin(), frame->end(), [](std::uint8_t v) { return v == 0x5A; }));
}

TEST(PixelTest, GetPixelOffTheFrameIsZero) {
  auto frame = BlankFrame();
  // Filled with 77 so that a wrapped read cannot pass for the expected 0: unchecked, (-1, 1) would
  // read byte 319 and (320, 0) byte 320.
  screen::ClearFrame(*frame, 77);
  struct Case {
    int x, y;
  };
  for (const Case c : {Case{-1, 0}, Case{320, 0}, Case{0, -1}, Case{0, 200}, Case{320, -1},
                       Case{-1, 1}, Case{-32768, -32768}, Case{32767, 32767}}) {
    EXPECT_EQ(screen::GetPixel(c.x, c.y, *frame), 0) << c.x << ", " << c.y;
  }
}

// A frame with guard bytes on both sides, all of one sentinel value.
struct GuardedFrame {
  std::array<std::uint8_t, 4096> before;
  screen::PixelFrame frame;
  std::array<std::uint8_t, 4096> after;
};
// Without padding the guards touch the frame, so a write one byte too early or too late lands in
// them.
static_assert(sizeof(GuardedFrame) == 4096 + screen::kWidth * screen::kHeight + 4096);

TEST(PixelTest, OffFrameDrawingLeavesTheFrameAndItsSurroundingsAlone) {
  auto guarded = std::make_unique<GuardedFrame>();
  guarded->before.fill(0xA5);
  guarded->after.fill(0xA5);
  guarded->frame.fill(0);
  screen::PixelFrame& f = guarded->frame;

  // Pixels that an unchecked y·320 + x would put into the guards or wrap onto the frame.
  for (const auto& [x, y] : {std::pair{-1, 0},
                             {320, 0},
                             {0, -1},
                             {0, 200},
                             {320, -1},
                             {-1, 1},
                             {-320, 1},
                             {640, 0},
                             {-32768, -32768},
                             {32767, 32767}}) {
    // Unchecked, (-1, 0) would hit the last byte of the front guard, (0, 200) the first byte of
    // the rear one, and (640, 0) the pixel (0, 2).
    screen::PutPixel(x, y, 1, f);
  }
  screen::DrawLine(-40, -3, 400, -3, 1, f);
  screen::DrawLine(-1, -100, -1, 300, 1, f);
  screen::DrawLine(320, 300, 32767, -32768, 1, f);
  // The outline surrounds the whole frame, so an unfilled rectangle must leave the inside
  // untouched.
  screen::DrawRect(-10, -10, 330, 210, 1, false, f);
  screen::DrawRect(-30, 250, 400, 300, 1, true, f);
  // The four quads lie above, below, left and right of the frame, each ending one pixel short of
  // it.
  screen::FillQuad(-32768, -32768, 32767, -32768, 32767, -1, -32768, -1, 1, f);
  screen::FillQuad(-32768, 200, 32767, 200, 32767, 32767, -32768, 32767, 1, f);
  screen::FillQuad(-32768, -32768, -1, -32768, -1, 32767, -32768, 32767, 1, f);
  screen::FillQuad(320, -32768, 32767, -32768, 32767, 32767, 320, 32767, 1, f);
  // The end is exclusive: a span up to 0 must not set pixel 0 of row 50.
  screen::FillSpan(-32768, 0, 50, 1, f);
  screen::FillSpan(320, 32767, 50, 1, f);
  // A span whose end lies before its start draws nothing.
  screen::FillSpan(100, 50, 50, 1, f);
  screen::FillSpan(0, 320, -1, 1, f);
  screen::FillSpan(0, 320, 200, 1, f);
  screen::FillSpan(-32768, 32767, 32767, 1, f);

  auto is = [](std::uint8_t value) { return [value](std::uint8_t v) { return v == value; }; };
  EXPECT_TRUE(std::all_of(guarded->before.begin(), guarded->before.end(), is(0xA5)));
  EXPECT_TRUE(std::all_of(guarded->after.begin(), guarded->after.end(), is(0xA5)));
  EXPECT_TRUE(std::all_of(f.begin(), f.end(), is(0)));
}

TEST(DegToRadTest, ConvertsDegreesToRadians) {
  struct Case {
    double degrees, radians;
  };
  // Angles are not reduced to one turn: 390° stays 13π/6 instead of becoming π/6.
  for (const Case c : {Case{180, std::numbers::pi}, Case{-30, -std::numbers::pi / 6}, Case{0, 0},
                       Case{90, std::numbers::pi / 2}, Case{390, 13 * std::numbers::pi / 6}}) {
    EXPECT_DOUBLE_EQ(screen::DegToRad(c.degrees), c.radians) << c.degrees;
  }
}

}  // namespace
