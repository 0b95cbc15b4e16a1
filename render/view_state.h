// The view the renderer draws from: its turns, zoom and drawing switches, and the trig tables the
// view transform reads.
#pragma once

#include <array>

namespace render {

struct ViewState {
  int AngleX = 0, AngleY = 180, AngleZ = 0;  // whole degrees
  double ZoomFactor = 1.0;
  bool WireframeMode = false;
  bool ShowPoints = true;
};

// sin and cos of every whole degree from −30 to 390; degree d is entry d + 30.
struct TrigTables {
  std::array<double, 421> SinTable{};
  std::array<double, 421> CosTable{};
};

}  // namespace render
