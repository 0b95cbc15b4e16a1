// The reference decoder of the import tests: giflib, which places the rows of the first image
// on a 320×200 screen filled with the background index, as the modeller's decoder must.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/pixel_frame.h"
#include "platform/platform.h"

namespace import_test {

struct ReferencePicture {
  bool ok = false;
  std::string error;             // why giflib refused the file
  int record_count = 0;          // records before the trailer: 1 for one image and no extension
  bool extension_found = false;  // any "!" block before the first image or the trailer
  bool later_images = false;     // an animation: a second image follows (and is not read)
  std::string signature;
  int colour_count = 0;      // entries of the picture's table: the image's own, else the global
  bool local_table = false;  // the image brings its own table
  std::uint8_t background = 0;
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  std::vector<std::uint8_t> raster;  // width × height indices in the order the rows are stored
  std::array<platform::DacEntry, 256> dac_table{};  // the picture's table in DAC units (÷ 4)
  // The raster on a background-filled screen, clipped, its rows de-interlaced.
  platform::PixelFrame screen{};
};

ReferencePicture DecodeWithGiflib(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// A committed test picture.
std::vector<std::uint8_t> TestData(const std::string& name);
std::filesystem::path TestDataPath(const std::string& name);

}  // namespace import_test
