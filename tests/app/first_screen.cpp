// Rectangles here are written out as the pixel ranges the layout gives: a filled rectangle
// covers its left column to one short of its right column, and both end rows.
#include "tests/app/first_screen.h"

#include <cstdlib>

namespace vektest {
namespace {

void Put(Frame& f, int x, int y, int c) {
  if (x >= 0 && x < 320 && y >= 0 && y < 200)
    f[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>(c);
}

void Fill(Frame& f, int x1, int y1, int x2, int y2, int c) {  // columns x1…x2−1, rows y1…y2
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x < x2; ++x) Put(f, x, y, c);
  }
}

void Outline(Frame& f, int x1, int y1, int x2, int y2, int c) {
  for (int x = x1; x <= x2; ++x) {
    Put(f, x, y1, c);
    Put(f, x, y2, c);
  }
  for (int y = y1; y <= y2; ++y) {
    Put(f, x1, y, c);
    Put(f, x2, y, c);
  }
}

}  // namespace

void DrawPicture(Frame& f, const std::vector<std::uint8_t>& view_image, int ox, int oy) {
  for (int x = 0; x < 100; ++x) {
    for (int y = 0; y < 100; ++y)
      Put(f, ox + x, oy + y, view_image[static_cast<std::size_t>(1280 + 100 * x + y)]);
  }
}

void DrawFirstScreen(Frame& f, const std::vector<Point>& points,
                     const std::vector<std::uint8_t>& icon_file, const Roles& roles) {
  // The nine cells, outlines sharing their edges.
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Outline(f, 210 + 33 * col, 33 * row, 243 + 33 * col, 33 + 33 * row, roles.red);
    }
  }
  Fill(f, 0, 129, 9, 137, roles.black);  // the pane indicator, cleared
  for (int i = 0; i < 64; ++i) {
    Fill(f, 0, 2 * i, 4, 2 * i + 1, i);
    Fill(f, 5, 2 * i, 9, 2 * i + 1, 64 + i);
    Fill(f, 310, 2 * i, 314, 2 * i + 1, 128 + i);
    Fill(f, 315, 2 * i, 319, 2 * i + 1, 192 + i);
  }
  for (int k = 0; k < 16; ++k) {
    if (k == 14) {
      Fill(f, 0, 192, 8, 196, 43);
    } else {
      Fill(f, 0, 4 * k + 136, 8, 4 * k + 139, k);
    }
  }
  const int right[] = {66, 44, 58, 72, 86, 100, 114, 128, 142, 156, 40, 184, 198, 212, 226, 42};
  for (int k = 0; k < 16; ++k) Fill(f, 311, 136 + 4 * k, 319, 139 + 4 * k, right[k]);
  for (const Point& p : points) {
    Put(f, p.x + 110, std::abs(p.y - 99) + 100, roles.white);                // front
    Put(f, std::abs(p.z - 99) + 10, std::abs(p.y - 99) + 100, roles.white);  // right
    Put(f, p.x + 110, std::abs(p.z - 99), roles.white);                      // above
    Put(f, p.z + 210, std::abs(p.y - 99) + 100, roles.white);                // left
  }
  // Icons 1–3, unlit: a set bit (sheet background) black, a drawing bit white.
  for (int n = 1; n <= 3; ++n) {
    const int ox = 211 + 33 * (n - 1);
    for (int c = 0; c < 32; ++c) {
      for (int r = 0; r < 32; ++r) {
        const std::size_t at = static_cast<std::size_t>(128 * (n - 1) + 4 * c + r / 8);
        const int byte = at < icon_file.size() ? icon_file[at] : 26;
        const bool set = (byte >> (7 - r % 8)) & 1;
        Put(f, ox + c, 1 + r, set ? roles.black : roles.white);
      }
    }
  }
}

}  // namespace vektest
