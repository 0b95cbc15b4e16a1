// Every construction tool at the model's limit of 255 points and 255 triangles: what just fits
// is built, what would cross the limit adds nothing and sounds the refusal tone (200 Hz,
// 250 ms). The tools refuse when they start, before any press is taken.
#include <gtest/gtest.h>

#include "tests/support/model_bytes.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace constructtest {
namespace {

using namespace testsupport;

constexpr const char* kRefusal = "beep 200 250\n";

// n filler points, then the given points; m filler triangles, then the given triangles.
Bytes Grown(int n, int m, const std::vector<std::array<int, 3>>& points,
            const std::vector<std::array<int, 4>>& triangles) {
  std::vector<std::array<int, 3>> p(static_cast<std::size_t>(n), {10, 20, 30});
  p.insert(p.end(), points.begin(), points.end());
  std::vector<std::array<int, 4>> t(static_cast<std::size_t>(m), {1, 2, 3, 40});
  t.insert(t.end(), triangles.begin(), triangles.end());
  return ModelBytes(p, t);
}

// A refused tool: the model comes back unchanged, the refusal tone sounded once and no press
// was taken (no entry beep).
void ExpectRefused(const VekSession& s, const Bytes& model) {
  EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, model);
  EXPECT_EQ(Count(s.log, kRefusal), 1u);
  EXPECT_EQ(Count(s.log, "beep 550"), 0u);
}

TEST(LimitSession, PointToolRefusesThe256thPoint) {
  // Point 255 is made; the next left press only sounds the refusal tone, once although it is
  // held, and the right press after it finds nothing to complete.
  const std::string script = PageTool(1, 1) + Left(150, 120) + Right(160, 30) +
                             Left(150, 130, {.hold = 300, .after = 50}) + Right(160, 40) +
                             QuitKey();
  const VekSession s = RunVek(FilledModel(254, 0), script);
  EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, Grown(254, 0, {{45, 79, 69}}, {}));
  EXPECT_EQ(Count(s.log, kRefusal), 1u);
  EXPECT_EQ(Count(s.log, "beep 550 250\n"), 3u);
}

std::string BoxScript() {
  return PageTool(1, 2) + Left(120, 188) + Right(120, 87) + Left(130, 178) + Right(130, 77) +
         Left(kStrip40X, kStrip40Y) + QuitKey();
}

TEST(LimitSession, BoxFitsExactlyOrIsRefused) {
  struct Case {
    int points, triangles;
    bool fits;
  };
  for (const Case& c :
       {Case{247, 0, true}, Case{248, 0, false}, Case{3, 243, true}, Case{3, 244, false}}) {
    SCOPED_TRACE(std::to_string(c.points) + " points, " + std::to_string(c.triangles) +
                 " triangles");
    const Bytes model = FilledModel(c.points, c.triangles);
    const VekSession s = RunVek(model, BoxScript());
    if (!c.fits) {
      ExpectRefused(s, model);
      continue;
    }
    EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
    const int a = c.points;
    std::vector<std::array<int, 4>> box;
    for (const auto& t : {std::array<int, 3>{1, 8, 3},
                          {8, 3, 4},
                          {5, 6, 7},
                          {6, 7, 2},
                          {1, 3, 7},
                          {1, 5, 7},
                          {1, 8, 5},
                          {8, 5, 6},
                          {3, 4, 7},
                          {4, 7, 2},
                          {4, 8, 6},
                          {4, 6, 2}}) {
      box.push_back({a + t[0], a + t[1], a + t[2], 40});
    }
    EXPECT_EQ(s.saved, Grown(c.points, c.triangles,
                             {{10, 11, 12},
                              {20, 21, 22},
                              {10, 21, 12},
                              {10, 21, 22},
                              {20, 11, 12},
                              {20, 11, 22},
                              {20, 21, 12},
                              {10, 11, 22}},
                             box));
    EXPECT_EQ(Count(s.log, kRefusal), 0u);
  }
}

// The front ring of P1 (50, 50), P2 (60, 50), depth 40, r = 10.
std::string RingPresses() {
  return Left(160, 149) + Left(170, 149) + Left(140, 59);
}

// Centre and a ring of three: 120° gives (58.66, 45.0), 240° (41.34, 45.0), 360° (50 ± ε, 60).
const std::vector<std::array<int, 3>> kRingOfThree = {
    {50, 50, 40}, {58, 45, 40}, {41, 45, 40}, {49, 60, 40}};

// The x of the ring's last point may truncate to 49 or 50; takes the saved one if it is either.
Bytes AllowLastX(Bytes expected, const Bytes& saved, int last_point) {
  const std::size_t at = static_cast<std::size_t>(1 + 3 * (last_point - 1));
  if (at < saved.size() && (saved[at] == 49 || saved[at] == 50)) expected[at] = saved[at];
  return expected;
}

TEST(LimitSession, CircleRefusedWhenNoRingFitsAndTheDigitThatWouldCrossIsRefused) {
  const Bytes full = FilledModel(252, 0);
  ExpectRefused(RunVek(full, PageTool(1, 3) + RingPresses() + Type("3") + QuitKey()), full);

  // With 251 points a ring of four (5 points) would make 256: "4" sounds the tone and the tool
  // keeps waiting; "3" makes 255.
  const VekSession s = RunVek(FilledModel(251, 0),
                              PageTool(1, 3) + RingPresses() + Type("4") + Type("3") + QuitKey());
  EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, AllowLastX(Grown(251, 0, kRingOfThree, {}), s.saved, 255));
  EXPECT_EQ(Count(s.log, kRefusal), 1u);
}

TEST(LimitSession, DiscRefusedWhenNoFanFitsAndTheDigitThatWouldCrossIsRefused) {
  for (const Bytes& full : {FilledModel(252, 0), FilledModel(3, 253)}) {
    ExpectRefused(RunVek(full, PageTool(1, 6) + RingPresses() + Type("3") +
                                   Left(kStrip40X, kStrip40Y) + QuitKey()),
                  full);
  }
  // With 250 triangles a disc of six would make 256; five make 255. Ring of five from 72° on:
  // (59.51, 53.09), (55.88, 41.91), (44.12, 41.91), (40.49, 53.09), (50 ± ε, 60).
  const VekSession s =
      RunVek(FilledModel(3, 250), PageTool(1, 6) + RingPresses() + Type("6") + Type("5") +
                                      Left(kStrip40X, kStrip40Y) + QuitKey());
  EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
  const Bytes expected = Grown(
      3, 250, {{50, 50, 40}, {59, 53, 40}, {55, 41, 40}, {44, 41, 40}, {40, 53, 40}, {49, 60, 40}},
      {{4, 5, 6, 40}, {4, 6, 7, 40}, {4, 7, 8, 40}, {4, 8, 9, 40}, {4, 9, 5, 40}});
  EXPECT_EQ(s.saved, AllowLastX(expected, s.saved, 9));
  EXPECT_EQ(Count(s.log, kRefusal), 1u);
}

TEST(LimitSession, QuadFitsExactlyOrIsRefused) {
  struct Case {
    int points, triangles;
    bool fits;
  };
  const std::string script = PageTool(1, 5) + Left(120, 188) + Left(130, 178) + Left(140, 67) +
                             Left(kStrip40X, kStrip40Y) + QuitKey();
  for (const Case& c :
       {Case{251, 0, true}, Case{252, 0, false}, Case{3, 253, true}, Case{3, 254, false}}) {
    SCOPED_TRACE(std::to_string(c.points) + " points, " + std::to_string(c.triangles) +
                 " triangles");
    const Bytes model = FilledModel(c.points, c.triangles);
    const VekSession s = RunVek(model, script);
    if (!c.fits) {
      ExpectRefused(s, model);
      continue;
    }
    EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
    const int s1 = c.points + 1;
    EXPECT_EQ(s.saved,
              Grown(c.points, c.triangles, {{10, 11, 32}, {20, 21, 32}, {10, 21, 32}, {20, 11, 32}},
                    {{s1 + 3, s1, s1 + 1, 40}, {s1 + 2, s1, s1 + 1, 40}}));
  }
}

}  // namespace
}  // namespace constructtest
