// The ring shared by the circle and disc tools: a centre and n points around it in the plane of
// the three collected points, the number n typed as a digit, and the fan that fills it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "model/model.h"
#include "model/model_edit.h"
#include "shell/vek_state.h"
#include "tools/construct/click_points.h"
#include "tools/construct/colour_pick.h"

namespace construct {

inline constexpr int kFewestRingPoints = 3;
inline constexpr int kMostRingPoints = 9;

struct Ring {
  model::ModelPoint centre;
  std::array<model::ModelPoint, kMostRingPoints> points{};  // the first `count` are the ring
  int count = 0;
};

// The centre is P1 with the plane coordinate of P3; the radius is the in-plane distance from P1
// to P2. Point k (1…n) lies at θ = 360·k/n degrees: its first in-plane coordinate is
// trunc(a1 + r·sin θ), its second trunc(b1 + r·cos θ), sine and cosine computed directly; a
// value within rounding error of a whole number counts as that number.
Ring RingPoints(const CollectedPoints& points, int n);

// The n triangles (s, s+k, s+k+1) for k = 1…n−1 and (s, s+n, s+1), with the centre in slot s.
std::vector<CornerTriple> RingFan(int s, int n);

// Reads keys until a digit from 3 to 9 comes whose ring fits the model (n + 1 points, and n
// triangles when filled); other keys are dropped, and a digit whose ring would not fit gives the
// refusal tone. Meanwhile the cursor follows the mouse and the panel is watched: a press on
// another page or tool, or the window closed, gives no value.
std::optional<int> WaitForRingSize(shell::VekState& state, bool filled);

// The circle tool (filled false) and the disc tool (filled true): refused at once, before any
// press, when not even a ring of three fits or no press can be taken; otherwise the three
// presses, the digit, the colour for a disc, the points and triangles and the points replotted in
// ColourWhite. Returns what it added for the undo record (n + 1 points, n or 0 triangles), or
// nothing.
model::Edit RingTool(shell::VekState& state, bool filled);

}  // namespace construct
