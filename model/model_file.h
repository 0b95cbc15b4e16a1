// The model file: a byte count of points, their x, y, z bytes, a byte count of triangles, and
// their three corners and colour, one byte each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/model.h"
#include "platform/default_palette.h"
#include "platform/file_tally.h"

namespace model {

// The most a model file holds: 255 points of three bytes and 255 triangles of four, each behind
// its count byte, and the CR LF the empty model ends with.
inline constexpr std::size_t kMostModelFileBytes = 1 + 255 * 3 + 1 + 255 * 4 + 2;

// Reads a model file's bytes into slots 1…N and 1…M; slots beyond are not touched. A file that
// ends early reads 26 for every missing byte, as the run time did. Returns how many of the points
// and triangles the counts announce lie whole in the file.
platform::FileTally LoadModel(std::span<const std::uint8_t> bytes, Model& model);

// Sets the red, green and blue of triangles 1…TriangleCount to their colour's entry of palette:
// the modeller gives a loaded model the components of the display palette it is read under.
void SetTriangleComponents(Model& model, const platform::DacTable& palette);

// The bytes of the model file: the low 8 bits of every count, coordinate and corner.
std::vector<std::uint8_t> ModelFileBytes(const Model& model);

}  // namespace model
