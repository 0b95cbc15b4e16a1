// The model the rendered-view sessions work on: five points, where the renderer puts them, and
// the triangles between them; a press on a point of the small rendering.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/session_script.h"

namespace renderedtest {

// At the start view (AngleX 0, AngleY 180, AngleZ 0, zoom 1) a point (x, y, z) has the view
// coordinates (x − 49, 49 − y, 50 − z); the small view draws it at (0.6·X + 76, 0.6·Y + 50) and
// records it in the pick cell under the cursor pixel at the same place.
inline const std::vector<std::array<int, 3>> kPoints = {
    {20, 30, 40},  // 1: view (−29, 19, 10): small (58.6, 61.4)
    {70, 30, 40},  // 2: view (21, 19, 10): small (88.6, 61.4)
    {45, 80, 40},  // 3: view (−4, −31, 10): small (73.6, 31.4)
    {45, 60, 10},  // 4: view (−4, −11, 40): small (73.6, 43.4)
    {30, 70, 60},  // 5: view (−19, −21, −10): small (64.6, 37.4)
};
// Screen pixels of the points in the small rendering.
inline constexpr std::array<std::array<int, 2>, 6> kSmall = {
    {{0, 0}, {58, 61}, {88, 61}, {73, 31}, {73, 43}, {64, 37}}};

inline const std::vector<std::array<int, 4>> kOneTriangle = {{1, 2, 4, 40}};
inline const std::vector<std::array<int, 4>> kTwoTriangles = {{1, 2, 4, 40}, {2, 4, 5, 41}};

// The pointer onto point p (1–5) of the small rendering.
inline std::string AtPoint(int p) {
  return testsupport::Move(kSmall[static_cast<std::size_t>(p)][0],
                           kSmall[static_cast<std::size_t>(p)][1]);
}
// A left press on point p of the small rendering.
inline std::string ClickPoint(int p, const testsupport::Pace& pace = testsupport::kPace) {
  return testsupport::Left(kSmall[static_cast<std::size_t>(p)][0],
                           kSmall[static_cast<std::size_t>(p)][1], pace);
}

}  // namespace renderedtest
