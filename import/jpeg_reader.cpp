// libjpeg-turbo over the file's bytes, scan line by scan line, at the scale that keeps the
// picture within the kept size, then turned upright. The library reports errors by jumping out of
// the reading function: that function keeps nothing of its own that would need destroying, and
// everything it fills lives in its caller.
#include "import/jpeg_reader.h"

#include "import/exif_orientation.h"

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
// clang-format on

#include <array>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace import {
namespace {

// A progressive file is decoded whole into coefficient buffers before the first row comes out:
// two bytes a sample for every component at full size, so up to 8 bytes a pixel (a CMYK
// picture without subsampling). The pixel bound keeps that below 1 GB; scaled decoding does not
// shrink the buffers, which hold the picture's coefficients at its own size.
constexpr long kLargestDecoderMemory = static_cast<long>(8 * kLargestPicturePixels);
// The APP1 marker that holds the EXIF block is at most 64 KB.
constexpr unsigned kLargestMarker = 0xFFFF;
// A progressive file may repeat scans without end; real ones have about ten.
constexpr int kMostScans = 1000;

struct JpegErrors {
  jpeg_error_mgr manager;  // first, so the library's pointer to it is a pointer to this
  std::jmp_buf jump;
  std::array<char, JMSG_LENGTH_MAX> text{};
};

[[noreturn]] void OnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->text.data());
  std::longjmp(errors->jump, 1);
}

// Warnings about damaged data are passed over, as every viewer does, except data that ends
// early: the missing rows would come out grey.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) OnError(info);
}

struct ScanLimit {
  jpeg_progress_mgr manager;  // first, as for the errors
  JpegErrors* errors;
};

void CheckScans(j_common_ptr info) {
  const auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
  if (decoder->input_scan_number > kMostScans) {
    auto* limit = reinterpret_cast<ScanLimit*>(info->progress);
    std::strncpy(limit->errors->text.data(), "more than 1,000 scans",
                 limit->errors->text.size() - 1);
    std::longjmp(limit->errors->jump, 1);
  }
}

void Fail(JpegErrors& errors, const char* text) {
  std::strncpy(errors.text.data(), text, errors.text.size() - 1);
}

std::uint8_t Product(int a, int b) {
  return static_cast<std::uint8_t>((a * b + 127) / 255);
}

// The orientation from the first EXIF block among the saved APP1 markers.
int OrientationOf(const jpeg_decompress_struct& decoder) {
  for (jpeg_saved_marker_ptr m = decoder.marker_list; m != nullptr; m = m->next) {
    if (m->marker != JPEG_APP0 + 1) continue;
    const int orientation = ExifOrientation({m->data, m->data_length});
    if (orientation != 1) return orientation;
  }
  return 1;
}

bool ReadLines(jpeg_decompress_struct& decoder, JpegErrors& errors, ScanLimit& limit,
               std::span<const std::uint8_t> bytes, WholePicture& picture,
               std::vector<std::uint8_t>& line) {
  if (setjmp(errors.jump)) return false;
  jpeg_create_decompress(&decoder);  // clears all but the error manager
  decoder.progress = &limit.manager;
  decoder.mem->max_memory_to_use = kLargestDecoderMemory;
  jpeg_mem_src(&decoder, bytes.data(), bytes.size());
  jpeg_save_markers(&decoder, JPEG_APP0 + 1, kLargestMarker);
  if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) {
    Fail(errors, "no picture in the file");
    return false;
  }
  bool cmyk = false;
  switch (decoder.jpeg_color_space) {
    case JCS_GRAYSCALE:
      decoder.out_color_space = JCS_GRAYSCALE;
      break;
    case JCS_YCbCr:
    case JCS_RGB:
      decoder.out_color_space = JCS_RGB;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      decoder.out_color_space = JCS_CMYK;
      cmyk = true;
      break;
    default:
      Fail(errors, "only grey, colour and CMYK pictures are read");
      return false;
  }
  const JDIMENSION width = decoder.image_width;
  const JDIMENSION height = decoder.image_height;
  if (width > kLargestPictureSide || height > kLargestPictureSide) {
    Fail(errors, "the picture is more than 32,768 pixels wide or high");
    return false;
  }
  if (std::uint64_t{width} * height > kLargestPicturePixels) {
    Fail(errors, "the picture has more than 134,217,728 pixels");
    return false;
  }
  // A picture above the kept size is decoded smaller by the library itself.
  decoder.scale_num = 1;
  decoder.scale_denom = static_cast<unsigned>(KeptDivisor(width, height));
  jpeg_start_decompress(&decoder);
  const auto channels = static_cast<std::size_t>(decoder.output_components);
  const std::size_t expected = cmyk ? 4 : decoder.out_color_space == JCS_GRAYSCALE ? 1 : 3;
  if (channels != expected) {
    Fail(errors, "unexpected sample layout");
    return false;
  }
  // Adobe's programs write CMYK inverted (0 is full ink), and say so in their marker.
  const bool inverted = decoder.saw_Adobe_marker;
  picture.width = static_cast<int>(decoder.output_width);
  picture.height = static_cast<int>(decoder.output_height);
  const auto w = static_cast<std::size_t>(picture.width);
  picture.colours.assign(w * static_cast<std::size_t>(picture.height), Rgb{});
  line.assign(std::size_t{decoder.output_width} * channels, 0);
  JSAMPROW row = line.data();
  for (int y = 0; y < picture.height; ++y) {
    if (jpeg_read_scanlines(&decoder, &row, 1) != 1) {
      Fail(errors, "the JPEG data ends early");
      return false;
    }
    Rgb* out = picture.colours.data() + static_cast<std::size_t>(y) * w;
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint8_t* s = line.data() + x * channels;
      if (channels == 1) {
        out[x] = {s[0], s[0], s[0]};
      } else if (channels == 3) {
        out[x] = {s[0], s[1], s[2]};
      } else {
        // What is left of white after the ink: (1 − C)(1 − K) for each of red, green, blue.
        const int k = inverted ? s[3] : 255 - s[3];
        const auto left = [&](std::uint8_t c) { return Product(inverted ? c : 255 - c, k); };
        out[x] = {left(s[0]), left(s[1]), left(s[2])};
      }
    }
  }
  // The markers live in the library's memory, which the abort frees; what follows the last row
  // (the end marker, trailing data) is not needed.
  const int orientation = OrientationOf(decoder);
  jpeg_abort_decompress(&decoder);
  TurnUpright(orientation, picture);
  return true;
}

}  // namespace

bool ReadJpegPicture(std::span<const std::uint8_t> bytes, WholePicture& picture,
                     std::string& reason) {
  picture = WholePicture{};
  if (!LooksLikeJpeg(bytes)) {
    reason = "not a JPEG file";
    return false;
  }
  jpeg_decompress_struct decoder{};
  JpegErrors errors{};
  decoder.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnError;
  errors.manager.emit_message = OnMessage;
  ScanLimit limit{};
  limit.manager.progress_monitor = CheckScans;
  limit.errors = &errors;
  std::vector<std::uint8_t> line;
  const bool ok = ReadLines(decoder, errors, limit, bytes, picture, line);
  jpeg_destroy_decompress(&decoder);
  if (!ok) {
    reason = std::string("JPEG: ") + errors.text.data();
    picture = WholePicture{};
  }
  return ok;
}

}  // namespace import
