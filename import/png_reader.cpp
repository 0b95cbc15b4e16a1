// libpng's low-level reader over the file's bytes, one row at a time, so that a picture above
// the kept size is never held at its own size. libpng reports errors by jumping out of the reading
// function: that function keeps nothing of its own that would need destroying, and everything it
// fills lives in its caller.
#include "import/png_reader.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace import {
namespace {

struct PngSource {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
};

struct PngFailure {
  std::array<char, 200> text{};
};

void Fail(PngFailure& failure, const char* text) {
  std::strncpy(failure.text.data(), text, failure.text.size() - 1);
}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  Fail(*static_cast<PngFailure*>(png_get_error_ptr(png)), message);
  png_longjmp(png, 1);
}

// Warnings (an unknown colour profile, a damaged ancillary chunk) do not stop the picture.
void OnWarning(png_structp, png_const_charp) {}

void ReadFromBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->bytes.size() - source->position) png_error(png, "the file ends early");
  std::memcpy(out, source->bytes.data() + source->position, count);
  source->position += count;
}

// Buffers the rows go into; they belong to the caller of the reading function.
struct RowBuffers {
  std::vector<std::uint8_t> rows;   // every row of an interlaced picture, else one
  std::vector<std::uint32_t> sums;  // a picture read at a fraction: one kept row's sums
};

Rgb ColourAt(const std::uint8_t* row, std::size_t x, const WholePicture& picture) {
  if (picture.indexed) return picture.palette[row[x]];
  return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
}

void KeepRow(const std::uint8_t* row, int y, WholePicture& picture) {
  const auto w = static_cast<std::size_t>(picture.width);
  const std::size_t at = static_cast<std::size_t>(y) * w;
  if (picture.indexed) {
    std::copy(row, row + w, picture.indices.begin() + static_cast<std::ptrdiff_t>(at));
    return;
  }
  for (std::size_t x = 0; x < w; ++x) picture.colours[at + x] = ColourAt(row, x, picture);
}

// A picture above the kept size: each kept pixel the mean of a divisor × divisor square (less
// at the right and bottom edges), summed row by row as the rows come.
void AddRow(const std::uint8_t* row, png_uint_32 width, int divisor, const WholePicture& source,
            std::vector<std::uint32_t>& sums) {
  for (png_uint_32 x = 0; x < width; ++x) {
    const Rgb c = ColourAt(row, x, source);
    std::uint32_t* s = sums.data() + 3 * (x / static_cast<png_uint_32>(divisor));
    s[0] += c.red;
    s[1] += c.green;
    s[2] += c.blue;
  }
}

void KeepMeanRow(int y, int rows, png_uint_32 width, int divisor, std::vector<std::uint32_t>& sums,
                 WholePicture& picture) {
  const auto w = static_cast<std::size_t>(picture.width);
  for (std::size_t x = 0; x < w; ++x) {
    const auto columns = static_cast<std::uint32_t>(std::min<png_uint_32>(
        static_cast<png_uint_32>(divisor), width - static_cast<png_uint_32>(x) * divisor));
    const std::uint32_t n = columns * static_cast<std::uint32_t>(rows);
    const std::uint32_t* s = sums.data() + 3 * x;
    picture.colours[static_cast<std::size_t>(y) * w + x] = {
        static_cast<std::uint8_t>((s[0] + n / 2) / n),
        static_cast<std::uint8_t>((s[1] + n / 2) / n),
        static_cast<std::uint8_t>((s[2] + n / 2) / n)};
  }
  std::fill(sums.begin(), sums.end(), 0);
}

bool ReadRows(png_structp png, png_infop info, WholePicture& picture, RowBuffers& buffers,
              PngFailure& failure) {
  if (setjmp(png_jmpbuf(png))) return false;
  // The size is checked here, before any row is allocated, with reasons of our own; libpng's
  // own limit would only say "Invalid IHDR data".
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width > kLargestPictureSide || height > kLargestPictureSide) {
    Fail(failure, "the picture is more than 32,768 pixels wide or high");
    return false;
  }
  if (std::uint64_t{width} * height > kLargestPicturePixels) {
    Fail(failure, "the picture has more than 134,217,728 pixels");
    return false;
  }
  const int colour_type = png_get_color_type(png, info);
  const int bit_depth = png_get_bit_depth(png, info);
  picture.indexed = colour_type == PNG_COLOR_TYPE_PALETTE;
  if (picture.indexed) {
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count) != PNG_INFO_PLTE || count < 1 || count > 256) {
      Fail(failure, "the palette picture has no palette");
      return false;
    }
    for (int i = 0; i < count; ++i) {
      picture.palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
    }
    png_set_packing(png);  // indices of 1, 2 or 4 bits to one byte each
  } else {
    if (bit_depth == 16) png_set_scale_16(png);
    if ((colour_type & PNG_COLOR_MASK_COLOR) == 0 && bit_depth < 8) {
      png_set_expand_gray_1_2_4_to_8(png);
    }
    if ((colour_type & PNG_COLOR_MASK_ALPHA) != 0) png_set_strip_alpha(png);
    if ((colour_type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t channels = picture.indexed ? 1 : 3;
  const std::size_t row_bytes = png_get_rowbytes(png, info);
  if (row_bytes != std::size_t{width} * channels) {
    Fail(failure, "the rows do not have the expected layout");
    return false;
  }

  const int divisor = KeptDivisor(width, height);
  if (divisor != 1 && passes != 1) {
    // Each pass adds pixels to every row, so an interlaced picture is kept whole while it is
    // read.
    Fail(failure, "an interlaced picture of more than 16,777,216 pixels is not read");
    return false;
  }
  picture.width = static_cast<int>((width + static_cast<png_uint_32>(divisor) - 1) / divisor);
  picture.height = static_cast<int>((height + static_cast<png_uint_32>(divisor) - 1) / divisor);
  const auto kept =
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  // Read at a fraction, a palette picture comes as the means of its colours; an index past a
  // short palette counts as its first entry.
  if (divisor != 1 && picture.indexed) picture.palette.resize(256, picture.palette[0]);
  const bool keep_indices = picture.indexed && divisor == 1;
  if (keep_indices) {
    picture.indices.assign(kept, 0);
  } else {
    picture.colours.assign(kept, Rgb{});
  }

  if (passes == 1) {
    buffers.rows.assign(row_bytes, 0);
    if (divisor == 1) {
      for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, buffers.rows.data(), nullptr);
        KeepRow(buffers.rows.data(), static_cast<int>(y), picture);
      }
      return true;
    }
    buffers.sums.assign(3 * static_cast<std::size_t>(picture.width), 0);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, buffers.rows.data(), nullptr);
      AddRow(buffers.rows.data(), width, divisor, picture, buffers.sums);
      const bool last = y + 1 == height;
      if ((y + 1) % static_cast<png_uint_32>(divisor) == 0 || last) {
        const int rows = static_cast<int>(y % static_cast<png_uint_32>(divisor)) + 1;
        KeepMeanRow(static_cast<int>(y / static_cast<png_uint_32>(divisor)), rows, width, divisor,
                    buffers.sums, picture);
      }
    }
    picture.indexed = false;
    picture.palette.clear();
    return true;
  }
  buffers.rows.assign(row_bytes * height, 0);
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, buffers.rows.data() + y * row_bytes, nullptr);
    }
  }
  for (png_uint_32 y = 0; y < height; ++y) {
    KeepRow(buffers.rows.data() + y * row_bytes, static_cast<int>(y), picture);
  }
  return true;
}

}  // namespace

bool ReadPngPicture(std::span<const std::uint8_t> bytes, WholePicture& picture,
                    std::string& reason) {
  picture = WholePicture{};
  if (!LooksLikePng(bytes)) {
    reason = "not a PNG file";
    return false;
  }
  PngFailure failure;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
  if (png == nullptr) {
    reason = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    reason = "out of memory";
    return false;
  }
  PngSource source{bytes};
  png_set_read_fn(png, &source, ReadFromBytes);
  RowBuffers buffers;
  const bool ok = ReadRows(png, info, picture, buffers, failure);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    reason = std::string("PNG: ") + failure.text.data();
    picture = WholePicture{};
  }
  return ok;
}

}  // namespace import
