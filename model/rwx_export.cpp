// The RWX layout is kept line for line, spaces included: real numbers with three decimals, point
// numbers right-aligned in three characters.
#include "model/rwx_export.h"

#include <cstdio>
#include <cstdlib>

#include "model/model_file.h"

namespace model {
namespace {

std::string Real(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

std::string Index(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d", v);
  return text;
}

}  // namespace

std::string RwxFileText(const Model& model, const platform::DacTable& default_palette) {
  std::string out;
  auto line = [&out](const std::string& text) {
    out += text;
    out += "\r\n";
  };
  line("# Image Created by VEK");
  line("ModelBegin");
  line("Scale 0.8 0.8 0.8");
  line("     ClumpBegin");
  // The counts the model file holds, so the two files always describe the same model.
  const std::vector<std::uint8_t> saved = ModelFileBytes(model);
  const int points = saved[0];
  const int triangles = saved[static_cast<std::size_t>(1 + 3 * points)];
  for (int i = 1; i <= points; ++i) {
    const ModelPoint& p = model.PointTable[static_cast<std::size_t>(i)];
    const std::array<int, 3> c = ExportCentred(p);
    line("          Vertex " + Real(c[0] / 1000.0) + " " + Real(c[1] / 1000.0) + " " +
         Real(c[2] / 1000.0));
  }
  line("Texture NULL");
  line("          Surface .5 .1 .1");
  line("LightSampling Vertex");
  line("Opacity 1.0");
  for (int j = 1; j <= triangles; ++j) {
    const ModelTriangle& t = model.TriangleTable[static_cast<std::size_t>(j)];
    const platform::DacEntry& c = default_palette[t.colour];
    line("          Color " + Real(c.red / 63.0) + " " + Real(c.green / 63.0) + " " +
         Real(c.blue / 63.0));
    line("          Triangle " + Index(t.corner2) + " " + Index(t.corner3) + " " +
         Index(t.corner1));
    line("          Triangle " + Index(t.corner1) + " " + Index(t.corner3) + " " +
         Index(t.corner2));
    line("");
  }
  line("     ClumpEnd");
  line("ModelEnd");
  return out;
}

}  // namespace model
