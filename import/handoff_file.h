// The hand-over from the modeller to picgrab: two lines, the view image to write and the GIF
// picture to read. The modeller hands them to each run of its own; "Temp.TMP" holds them for a
// picgrab started by hand.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace import {

struct Handoff {
  std::string view_image_name;  // the picture's name followed by ".gis"
  std::string gif_name;         // the picture's name followed by ".gif"
  friend bool operator==(const Handoff&, const Handoff&) = default;
};

// Each line taken up to 255 characters, whatever its line end; a missing line is empty.
Handoff ReadHandoff(std::span<const std::uint8_t> bytes);
// The two lines, each ended by CR LF.
std::vector<std::uint8_t> HandoffBytes(const Handoff& handoff);

}  // namespace import
