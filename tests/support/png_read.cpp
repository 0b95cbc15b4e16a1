// Straight libpng, none of the project's own PNG code.
#include "tests/support/png_read.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

namespace testsupport {

namespace {

// Reads the picture row by row into out.pixels, `row_bytes` to a row; with `rgb` libpng's own
// transforms first make it 8-bit RGB.
bool ReadRows(const std::filesystem::path& path, bool rgb, Png& out, std::size_t& row_bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so a failure in any later call releases the
  // structures and the file and returns false. By then out may be partly filled.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  if (rgb) {
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    // Must follow the transforms: it makes the row size and format read below describe the
    // converted rows, so a picture 320 wide gives 960 bytes to a row.
    png_read_update_info(png, info);
  }
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  out.bit_depth = png_get_bit_depth(png, info);
  out.colour_type = png_get_color_type(png, info);
  png_colorp palette = nullptr;
  int entries = 0;
  if (png_get_PLTE(png, info, &palette, &entries) != 0) {
    // Copied, because the palette belongs to info, which is destroyed below. A picture without a
    // palette leaves out.palette as it was.
    out.palette.assign(palette, palette + entries);
  }
  row_bytes = png_get_rowbytes(png, info);
  out.pixels.resize(row_bytes * static_cast<std::size_t>(out.height));
  std::vector<png_bytep> rows(static_cast<std::size_t>(out.height));
  // The row pointers lead into one block, so out.pixels must not be resized before png_read_image
  // is done.
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = &out.pixels[y * row_bytes];
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return true;
}

}  // namespace

bool ReadPng(const std::filesystem::path& path, Png& out) {
  std::size_t row_bytes = 0;
  // Without the transforms the pixels stay as stored: below 8 bits several share a byte.
  return ReadRows(path, false, out, row_bytes);
}

bool ReadPngRgb(const std::filesystem::path& path, int& width, int& height,
                std::vector<std::uint8_t>& rgb) {
  Png png;
  std::size_t row_bytes = 0;
  if (!ReadRows(path, true, png, row_bytes)) return false;
  width = png.width;
  height = png.height;
  rgb = std::move(png.pixels);
  // Confirms three bytes to a pixel with no padding. The size and pixels are already handed over
  // even when this gives false.
  return row_bytes == static_cast<std::size_t>(width) * 3;
}

void ExpectSamePalette(const Png& a, const Png& b) {
  // Stops only this function, before the loop could index past a shorter palette; the calling test
  // runs on.
  ASSERT_EQ(a.palette.size(), b.palette.size());
  for (std::size_t i = 0; i < a.palette.size(); ++i) {
    EXPECT_EQ(a.palette[i].red, b.palette[i].red) << "entry " << i;
    EXPECT_EQ(a.palette[i].green, b.palette[i].green) << "entry " << i;
    EXPECT_EQ(a.palette[i].blue, b.palette[i].blue) << "entry " << i;
  }
}

}  // namespace testsupport
