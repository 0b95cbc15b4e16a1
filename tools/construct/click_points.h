// Three single left presses that fix a plane figure: two in one pane give two points in that
// pane's plane, a third in another pane gives the plane's depth. None of the three stays in the
// model.
#pragma once

#include "model/model.h"
#include "shell/vek_state.h"

namespace construct {

// Each point holds the CollectMarker −9 in the coordinate its pane does not show.
struct CollectedPoints {
  model::ModelPoint p1, p2, p3;
};

// Which plane the two points of the first pane lie in: front (z missing, in-plane axes x and
// y), above (y missing; x and z) or side (x missing; y and z).
enum class PlaneCase { kFront, kAbove, kSide };

// Tested in the order front, above, side; P1 and P2 come from one pane, so they share the
// missing coordinate and one case always holds (side is what remains).
PlaneCase ChoosePlaneCase(const model::ModelPoint& p1, const model::ModelPoint& p2);

// A press may be collected at all: no point is waiting for its right press, and the model is
// empty or its last point is complete. When this is false no press of the collection can ever
// be taken.
bool MayCollect(const shell::VekState& state);

// Waits for P1, P2 (same pane as P1) and P3 (another pane that shows the coordinate the first
// does not: after two side-pane presses, the front or above pane), with an input step after each
// test.
// A press is taken once: after each the button must be let go before the next is looked for.
// False when the window was closed or another page or tool was chosen on the panel.
bool CollectThreePoints(shell::VekState& state, CollectedPoints& points);

}  // namespace construct
