// Builds the sample model "vek" that "DEMO" opens: a small spaceship with a lofted hull, swept
// wings carrying two engine pods, a tail fin and a canopy, in colours of the standard mode-13h
// palette. Writes vek.gis and vek.img (no pictures) into the folder named on the command line,
// or into the working directory.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>

#include "model/model.h"
#include "model/model_edit.h"
#include "model/model_file.h"
#include "model/view_list.h"
#include "platform/dos_file.h"

namespace {

// Palette indices of the mode-13h default palette.
constexpr std::uint8_t kWhite = 31;  // top of the grey ramp
constexpr std::uint8_t kLightGrey = 28;
constexpr std::uint8_t kDarkGrey = 25;
constexpr std::uint8_t kBlue = 32;
constexpr std::uint8_t kRed = 40;
constexpr std::uint8_t kOrange = 42;
constexpr std::uint8_t kYellow = 44;
constexpr std::uint8_t kCyan = 52;

// x grows to the right, y upward, z away from the front view; the ship's nose points at z = 0.
constexpr double kCentreX = 50;
constexpr double kCentreY = 50;

class Builder {
 public:
  int Point(double x, double y, double z) {
    model::AppendPoint(model_, {Coordinate(x), Coordinate(y), Coordinate(z)});
    return model_.PointCount;
  }

  void Triangle(int a, int b, int c, std::uint8_t colour) {
    model::ModelTriangle t;
    t.corner1 = static_cast<std::uint16_t>(a);
    t.corner2 = static_cast<std::uint16_t>(b);
    t.corner3 = static_cast<std::uint16_t>(c);
    t.colour = colour;
    model::AppendTriangle(model_, t);
  }

  // Corners in order around the quad.
  void Quad(int a, int b, int c, int d, std::uint8_t colour) {
    Triangle(a, b, c, colour);
    Triangle(a, c, d, colour);
  }

  // A flat triangle of the (x, z) or (z, y) plane given by its three corners, made solid by
  // giving it a thickness across that plane: a prism of two caps and three sides.
  void Prism(const double (&bottom)[3][3], const double (&top)[3][3], std::uint8_t colour) {
    int b[3], t[3];
    for (int i = 0; i < 3; ++i) b[i] = Point(bottom[i][0], bottom[i][1], bottom[i][2]);
    for (int i = 0; i < 3; ++i) t[i] = Point(top[i][0], top[i][1], top[i][2]);
    Triangle(b[0], b[1], b[2], colour);
    Triangle(t[0], t[1], t[2], colour);
    for (int i = 0; i < 3; ++i) Quad(b[i], b[(i + 1) % 3], t[(i + 1) % 3], t[i], colour);
  }

  // An axis-aligned box; its face toward z1 (the tail) gets its own colour.
  void Box(double x0, double x1, double y0, double y1, double z0, double z1, std::uint8_t colour,
           std::uint8_t back) {
    const int a = Point(x0, y0, z0), b = Point(x1, y0, z0), c = Point(x1, y1, z0),
              d = Point(x0, y1, z0);
    const int e = Point(x0, y0, z1), f = Point(x1, y0, z1), g = Point(x1, y1, z1),
              h = Point(x0, y1, z1);
    Quad(a, b, c, d, colour);  // nose side
    Quad(e, f, g, h, back);    // tail side
    Quad(a, b, f, e, colour);  // bottom
    Quad(d, c, g, h, colour);  // top
    Quad(a, d, h, e, colour);  // left
    Quad(b, c, g, f, colour);  // right
  }

  const model::Model& Result() const { return model_; }

 private:
  static std::int16_t Coordinate(double v) {
    const long rounded = std::lround(v);
    if (rounded < 0 || rounded > 99) {
      std::fprintf(stderr, "make_sample_model: coordinate %ld outside 0-99\n", rounded);
      std::exit(1);
    }
    return static_cast<std::int16_t>(rounded);
  }

  model::Model model_;
};

struct Station {
  double z, radius_x, radius_y;
};

// The hull: a nose point, octagonal rings of the stations, and a recessed exhaust at the tail.
void Hull(Builder& ship) {
  constexpr int kSides = 8;
  constexpr Station kStations[] = {{16, 5, 4}, {30, 9, 7}, {50, 11, 8}, {70, 10, 7}, {84, 8, 6}};
  const int nose = ship.Point(kCentreX, kCentreY, 4);
  int previous[kSides] = {};
  bool first = true;
  int band = 0;
  for (const Station& s : kStations) {
    int ring[kSides];
    for (int k = 0; k < kSides; ++k) {
      const double angle = 2 * std::numbers::pi * k / kSides;
      ring[k] = ship.Point(kCentreX + s.radius_x * std::cos(angle),
                           kCentreY + s.radius_y * std::sin(angle), s.z);
    }
    for (int k = 0; k < kSides; ++k) {
      const int next = (k + 1) % kSides;
      if (first) {
        ship.Triangle(nose, ring[k], ring[next], kRed);
      } else {
        // Alternate bands of white and light grey, with a red stripe round the middle.
        const std::uint8_t colour = band == 2 ? kRed : (band % 2 == 0 ? kWhite : kLightGrey);
        ship.Quad(previous[k], previous[next], ring[next], ring[k], colour);
      }
    }
    for (int k = 0; k < kSides; ++k) previous[k] = ring[k];
    first = false;
    ++band;
  }
  const int exhaust = ship.Point(kCentreX, kCentreY, 80);
  for (int k = 0; k < kSides; ++k)
    ship.Triangle(exhaust, previous[k], previous[(k + 1) % kSides], kOrange);
}

void Wings(Builder& ship) {
  for (const double side : {-1.0, 1.0}) {
    auto x = [side](double offset) { return kCentreX + side * offset; };
    // Root along the hull side from z 36 to 76, swept back to a tip at z 84.
    const double bottom[3][3] = {{x(9), 47, 36}, {x(9), 47, 76}, {x(44), 48, 84}};
    const double top[3][3] = {{x(9), 51, 36}, {x(9), 51, 76}, {x(44), 50, 84}};
    ship.Prism(bottom, top, kBlue);
    // An engine pod under the middle of each wing, glowing yellow at the back.
    ship.Box(x(22) - 3, x(22) + 3, 42, 47, 62, 88, kDarkGrey, kYellow);
  }
}

void TailFin(Builder& ship) {
  const double left[3][3] = {
      {kCentreX - 1, 55, 62}, {kCentreX - 1, 55, 84}, {kCentreX - 1, 76, 90}};
  const double right[3][3] = {
      {kCentreX + 1, 55, 62}, {kCentreX + 1, 55, 84}, {kCentreX + 1, 76, 90}};
  ship.Prism(left, right, kRed);
}

// A four-sided canopy on the hull's back, behind the nose.
void Canopy(Builder& ship) {
  const int a = ship.Point(45, 56, 24), b = ship.Point(55, 56, 24), c = ship.Point(55, 57, 42),
            d = ship.Point(45, 57, 42);
  const int ridge_front = ship.Point(50, 61, 30), ridge_back = ship.Point(50, 61, 38);
  ship.Quad(a, b, c, d, kCyan);
  ship.Triangle(a, b, ridge_front, kCyan);
  ship.Triangle(d, c, ridge_back, kCyan);
  ship.Quad(a, ridge_front, ridge_back, d, kCyan);
  ship.Quad(b, ridge_front, ridge_back, c, kCyan);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: make_sample_model [OUTPUT_FOLDER]\n");
    return 2;
  }
  Builder ship;
  Hull(ship);
  Wings(ship);
  TailFin(ship);
  Canopy(ship);
  const model::Model& m = ship.Result();
  if (m.PointCount > 255 || m.TriangleCount > 255) {
    std::fprintf(stderr, "make_sample_model: more than the file's 255 points or triangles\n");
    return 1;
  }
  const std::string folder = argc == 2 ? argv[1] : ".";
  platform::ReplaceFileOrStop(folder + "/vek.gis", model::ModelFileBytes(m));
  platform::ReplaceFileOrStop(folder + "/vek.img", model::ViewListBytes(model::ViewPictures{}));
  std::printf("vek: %d points, %d triangles\n", m.PointCount, m.TriangleCount);
  return 0;
}
