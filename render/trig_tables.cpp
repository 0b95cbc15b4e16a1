// The sine and cosine tables, built once per pass of the outer loop.
#include "render/trig_tables.h"

#include <cmath>
#include <cstddef>

#include "screen/screen.h"

namespace render {

void FillTrigTables(TrigTables& trig) {
  for (int d = -30; d <= 390; ++d) {
    const double t = screen::DegToRad(d);
    trig.SinTable[static_cast<std::size_t>(d + 30)] = std::sin(t);
    trig.CosTable[static_cast<std::size_t>(d + 30)] = std::cos(t);
  }
}

}  // namespace render
