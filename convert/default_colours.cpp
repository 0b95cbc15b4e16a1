// Colours are compared on the DAC's scale so that a colour written by the RenderWare export
// (component / 63 with three decimals) finds its own entry again.
#include "convert/default_colours.h"

#include <cmath>

#include "platform/default_palette.h"

namespace convert {

// Carries colours between palette entries, with components 0…63, and colours with components 0…1.
// DefaultColours copies the platform's table into a palette, NearestEntry searches a palette for a
// colour, and EntryColour goes back from an index by dividing by 63. The two sRGB functions work
// on a single component and use no palette.
screen::Palette DefaultColours() {
  const platform::DacTable table = platform::DefaultGraphicsPalette();
  screen::Palette palette;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {table[i].red, table[i].green, table[i].blue};
  }
  return palette;
}

std::uint8_t NearestEntry(const screen::Palette& palette, const Colour& colour) {
  const double want[3] = {colour.red * 63.0, colour.green * 63.0, colour.blue * 63.0};
  std::size_t best = 0;
  double best_distance = 0.0;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const double d[3] = {palette[i].red - want[0], palette[i].green - want[1],
                         palette[i].blue - want[2]};
    const double distance = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    // The first entry seeds best_distance, so its 0.0 is never compared; the strict < keeps the
    // lowest of equally near entries.
    if (i == 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

double SrgbToLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double c) {
  // Negated so that NaN gives 0 as well.
  if (!(c > 0.0)) return 0.0;
  if (c >= 1.0) return 1.0;
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

Colour EntryColour(const screen::Palette& palette, std::uint8_t index) {
  const screen::PaletteEntry& e = palette[index];
  return {e.red / 63.0, e.green / 63.0, e.blue / 63.0};
}

}  // namespace convert
