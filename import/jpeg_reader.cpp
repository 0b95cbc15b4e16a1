// libjpeg-turbo over the file's bytes, scan line by scan line, stopping after the shown rows.
// The library reports errors by jumping out of the reading function: that function keeps
// nothing of its own that would need destroying, and everything it fills lives in its caller.
#include "import/jpeg_reader.h"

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

// A progressive file is decoded whole into coefficient buffers before the first row comes out;
// this bounds their size (a 48-megapixel photograph needs about 150 MB).
constexpr long kLargestDecoderMemory = 256L * 1024 * 1024;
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

bool ReadLines(jpeg_decompress_struct& decoder, JpegErrors& errors, ScanLimit& limit,
               std::span<const std::uint8_t> bytes, ShownPart& picture,
               std::vector<std::uint8_t>& line) {
  if (setjmp(errors.jump)) return false;
  jpeg_create_decompress(&decoder);  // clears all but the error manager
  decoder.progress = &limit.manager;
  decoder.mem->max_memory_to_use = kLargestDecoderMemory;
  jpeg_mem_src(&decoder, bytes.data(), bytes.size());
  if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) {
    std::strncpy(errors.text.data(), "no picture in the file", errors.text.size() - 1);
    return false;
  }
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
      std::strncpy(errors.text.data(), "CMYK pictures are not read", errors.text.size() - 1);
      return false;
    default:
      std::strncpy(errors.text.data(), "only grey and colour pictures are read",
                   errors.text.size() - 1);
      return false;
  }
  jpeg_start_decompress(&decoder);
  const auto channels = static_cast<std::size_t>(decoder.output_components);
  if (channels != (decoder.out_color_space == JCS_GRAYSCALE ? 1u : 3u)) {
    std::strncpy(errors.text.data(), "unexpected sample layout", errors.text.size() - 1);
    return false;
  }
  picture.width = ShownWidth(decoder.output_width);
  picture.height = ShownHeight(decoder.output_height);
  const auto w = static_cast<std::size_t>(picture.width);
  picture.colours.assign(w * static_cast<std::size_t>(picture.height), Rgb{});
  line.assign(std::size_t{decoder.output_width} * channels, 0);
  JSAMPROW row = line.data();
  for (int y = 0; y < picture.height; ++y) {
    if (jpeg_read_scanlines(&decoder, &row, 1) != 1) {
      std::strncpy(errors.text.data(), "the JPEG data ends early", errors.text.size() - 1);
      return false;
    }
    Rgb* out = picture.colours.data() + static_cast<std::size_t>(y) * w;
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint8_t* s = line.data() + x * channels;
      out[x] = channels == 1 ? Rgb{s[0], s[0], s[0]} : Rgb{s[0], s[1], s[2]};
    }
  }
  // The rows below the screen are not decoded.
  jpeg_abort_decompress(&decoder);
  return true;
}

}  // namespace

bool ReadJpegPicture(std::span<const std::uint8_t> bytes, ShownPart& picture, std::string& reason) {
  picture = ShownPart{};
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
    picture = ShownPart{};
  }
  return ok;
}

}  // namespace import
