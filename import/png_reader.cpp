// libpng's low-level reader over the file's bytes, one row at a time, so that only the rows the
// screen shows are kept. libpng reports errors by jumping out of the reading function: that
// function keeps nothing of its own that would need destroying, and everything it fills lives in
// its caller.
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
  std::vector<std::uint8_t> kept;     // the shown rows, or one row when not interlaced
  std::vector<std::uint8_t> scratch;  // rows below the screen, which an interlaced picture has
};

void KeepRow(const std::uint8_t* row, int y, ShownPart& picture) {
  const auto w = static_cast<std::size_t>(picture.width);
  const std::size_t at = static_cast<std::size_t>(y) * w;
  if (picture.indexed) {
    std::copy(row, row + w, picture.indices.begin() + static_cast<std::ptrdiff_t>(at));
    return;
  }
  for (std::size_t x = 0; x < w; ++x) {
    picture.colours[at + x] = {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
  }
}

bool ReadRows(png_structp png, png_infop info, ShownPart& picture, RowBuffers& buffers,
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

  picture.width = ShownWidth(width);
  picture.height = ShownHeight(height);
  const auto shown = static_cast<std::size_t>(picture.width) * picture.height;
  if (picture.indexed) {
    picture.indices.assign(shown, 0);
  } else {
    picture.colours.assign(shown, Rgb{});
  }

  if (passes == 1) {
    // Rows below the screen are never decompressed.
    buffers.kept.assign(row_bytes, 0);
    for (int y = 0; y < picture.height; ++y) {
      png_read_row(png, buffers.kept.data(), nullptr);
      KeepRow(buffers.kept.data(), y, picture);
    }
    return true;
  }
  // Each pass of an interlaced picture adds pixels to every row, so the shown rows are kept
  // whole until the last pass.
  buffers.kept.assign(row_bytes * static_cast<std::size_t>(picture.height), 0);
  buffers.scratch.assign(row_bytes, 0);
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      std::uint8_t* row = y < static_cast<png_uint_32>(picture.height)
                              ? buffers.kept.data() + y * row_bytes
                              : buffers.scratch.data();
      png_read_row(png, row, nullptr);
    }
  }
  for (int y = 0; y < picture.height; ++y) {
    KeepRow(buffers.kept.data() + static_cast<std::size_t>(y) * row_bytes, y, picture);
  }
  return true;
}

}  // namespace

bool ReadPngPicture(std::span<const std::uint8_t> bytes, ShownPart& picture, std::string& reason) {
  picture = ShownPart{};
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
    picture = ShownPart{};
  }
  return ok;
}

}  // namespace import
