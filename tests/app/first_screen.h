// The modeller's first screen as its layout describes it, built pixel by pixel with plain loops
// (none of the program's drawing code), for comparison with a shot.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vektest {

using Frame = std::array<std::uint8_t, 64000>;

struct Point {
  int x, y, z;
};

struct Roles {
  int black = 255, white = 254, blue = 252, red = 253;
};

// 100×100 pictures already on the frame (column by column, as in the view image) go first.
void DrawPicture(Frame& f, const std::vector<std::uint8_t>& view_image, int ox, int oy);

// Everything after the pictures: cell outlines, cleared indicator, strips and swatches, points,
// unlit page buttons from the icon file's bytes.
void DrawFirstScreen(Frame& f, const std::vector<Point>& points,
                     const std::vector<std::uint8_t>& icon_file, const Roles& roles);

}  // namespace vektest
