// FillQuad (and FillTriangles) against the fill as it is written down (every edge's crossing
// divided out on every row, each span's bytes set one by one) on random quadrilaterals and
// triangles: inside the frame, across its edges, and at the ends of the 16-bit range.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "screen/screen.h"
#include "tests/screen/written_fill.h"

namespace {

struct Vertex {
  int x, y;
};

void WrittenFillQuad(const std::array<Vertex, 4>& v, std::uint8_t colour,
                     screen::PixelFrame& frame) {
  screentest::WrittenFillQuad(
      {{{v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[2].x, v[2].y}, {v[3].x, v[3].y}}}, colour, frame);
}

int Coordinate(std::mt19937& rng, unsigned range) {
  switch (range) {
    case 0:  // on the frame and a little beyond
      return static_cast<int>(rng() % 360) - 20;
    case 1:  // small: thin slivers and single rows
      return 100 + static_cast<int>(rng() % 7);
    case 2:  // far outside
      return static_cast<int>(rng() % 4000) - 2000;
    default:  // anywhere in 16 bits
      return static_cast<int>(rng() % 65536) - 32768;
  }
}

// FillQuad of case c into got is the written fill into want; both start cleared.
void ExpectFillAsWritten(const std::array<Vertex, 4>& v, std::uint8_t colour, int c,
                         screen::PixelFrame& want, screen::PixelFrame& got) {
  want.fill(0);
  got.fill(0);
  WrittenFillQuad(v, colour, want);
  screen::FillQuad(static_cast<std::int16_t>(v[0].x), static_cast<std::int16_t>(v[0].y),
                   static_cast<std::int16_t>(v[1].x), static_cast<std::int16_t>(v[1].y),
                   static_cast<std::int16_t>(v[2].x), static_cast<std::int16_t>(v[2].y),
                   static_cast<std::int16_t>(v[3].x), static_cast<std::int16_t>(v[3].y), colour,
                   got);
  ASSERT_TRUE(got == want) << "case " << c << ": (" << v[0].x << ", " << v[0].y << ") (" << v[1].x
                           << ", " << v[1].y << ") (" << v[2].x << ", " << v[2].y << ") (" << v[3].x
                           << ", " << v[3].y << ")";
}

TEST(FillQuadWrittenTest, RandomPolygonsFillAsWritten) {
  std::mt19937 rng(1993);
  auto want = std::make_unique<screen::PixelFrame>();
  auto got = std::make_unique<screen::PixelFrame>();
  for (int c = 0; c < 20000; ++c) {
    std::array<Vertex, 4> v{};
    const unsigned range = rng() % 4;
    for (Vertex& p : v) p = {Coordinate(rng, range), Coordinate(rng, range)};
    if (rng() % 2 == 0) v[3] = v[0];  // a triangle, as the renderer passes it
    const auto colour = static_cast<std::uint8_t>(1 + rng() % 255);
    ASSERT_NO_FATAL_FAILURE(ExpectFillAsWritten(v, colour, c, *want, *got));
  }
}

// The shapes the renderer and DrawRect pass: triangles on and just past the range the
// eight-row path takes (x 0–287, y 0–1023), through FillQuad and FillTriangles, and upright
// rectangles anywhere.
TEST(FillQuadWrittenTest, RendererTrianglesAndRectanglesFillAsWritten) {
  std::mt19937 rng(1995);
  auto want = std::make_unique<screen::PixelFrame>();
  auto got = std::make_unique<screen::PixelFrame>();
  auto triangle = std::make_unique<screen::PixelFrame>();
  for (int c = 0; c < 40000; ++c) {
    std::array<Vertex, 4> v{};
    const bool rectangle = rng() % 4 == 0;
    if (rectangle) {
      const unsigned range = rng() % 4;
      v[0] = {Coordinate(rng, range), Coordinate(rng, range)};
      v[2] = {Coordinate(rng, range), Coordinate(rng, range)};
      v[1] = {v[2].x, v[0].y};
      v[3] = {v[0].x, v[2].y};
    } else {
      for (int k = 0; k < 3; ++k) {
        const auto x = static_cast<int>(rng() % 2 == 0 ? rng() % 201 : rng() % 300);
        const auto y = static_cast<int>(rng() % 4 == 0   ? rng() % 1030     // rows cut at 199
                                        : rng() % 3 == 0 ? 100 + rng() % 4  // slivers
                                                         : rng() % 201);
        v[static_cast<std::size_t>(k)] = {x, y};
      }
      v[3] = v[0];
    }
    const auto colour = static_cast<std::uint8_t>(1 + rng() % 255);
    ASSERT_NO_FATAL_FAILURE(ExpectFillAsWritten(v, colour, c, *want, *got));
    if (!rectangle) {
      triangle->fill(0);
      const screen::ScreenTriangle t = {static_cast<std::int16_t>(v[0].x),
                                        static_cast<std::int16_t>(v[0].y),
                                        static_cast<std::int16_t>(v[1].x),
                                        static_cast<std::int16_t>(v[1].y),
                                        static_cast<std::int16_t>(v[2].x),
                                        static_cast<std::int16_t>(v[2].y),
                                        colour};
      screen::FillTriangles({&t, 1}, *triangle);
      ASSERT_TRUE(*triangle == *want) << "FillTriangles, case " << c;
    }
  }
}

// A batch of overlapping triangles filled at once, as the renderer fills them, is the written
// fill of each in turn, later ones over earlier ones.
TEST(FillQuadWrittenTest, TriangleBatchesFillInTurn) {
  std::mt19937 rng(1994);
  auto want = std::make_unique<screen::PixelFrame>();
  auto got = std::make_unique<screen::PixelFrame>();
  for (int c = 0; c < 300; ++c) {
    std::vector<screen::ScreenTriangle> batch(1 + rng() % 60);
    want->fill(0);
    got->fill(0);
    for (std::size_t k = 0; k < batch.size(); ++k) {
      // Mostly within the view, now and then past the eight-row path's range.
      const auto at = [&rng](int extent) {
        return static_cast<int>(rng() % 10 == 0 ? rng() % 400 : rng() % extent);
      };
      const std::array<Vertex, 3> v = {
          {{at(201), at(201)}, {at(201), at(201)}, {at(201), at(201)}}};
      const auto colour = static_cast<std::uint8_t>(1 + k);
      WrittenFillQuad({v[0], v[1], v[2], v[0]}, colour, *want);
      batch[k] = {static_cast<std::int16_t>(v[0].x),
                  static_cast<std::int16_t>(v[0].y),
                  static_cast<std::int16_t>(v[1].x),
                  static_cast<std::int16_t>(v[1].y),
                  static_cast<std::int16_t>(v[2].x),
                  static_cast<std::int16_t>(v[2].y),
                  colour};
    }
    screen::FillTriangles(batch, *got);
    ASSERT_TRUE(*got == *want) << "case " << c;
  }
}

}  // namespace
