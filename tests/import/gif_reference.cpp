// giflib read from memory, record by record, keeping the rows in stored order; the screen gets
// them de-interlaced.
#include "tests/import/gif_reference.h"

#include <gif_lib.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "tests/support/giflib_memory.h"

namespace import_test {

// Decodes the first image of a GIF held in memory with giflib and gathers its signature, palette,
// placement, stored raster and a finished screen in one ReferencePicture. The record loop sets ok
// at just two points: at the trailer once an image has been read in full, or at a second image
// descriptor. The other ways out leave ok false and take the error text from giflib. The short
// functions after it move whole files between disk and byte vectors, so tests can feed the decoder
// and set up folders.
ReferencePicture DecodeWithGiflib(std::span<const std::uint8_t> bytes) {
  ReferencePicture p;
  // Taken before giflib opens the data, so a refused file still reports its signature; under six
  // bytes it stays empty.
  if (bytes.size() >= 6) p.signature.assign(bytes.begin(), bytes.begin() + 6);
  testsupport::GifMemorySource source{bytes};
  int error = 0;
  GifFileType* gif = testsupport::OpenGifFromMemory(source, error);
  if (gif == nullptr) {
    p.error = GifErrorString(error);
    return p;
  }
  p.background = static_cast<std::uint8_t>(gif->SBackGroundColor);
  if (gif->SColorMap != nullptr) {
    p.colour_count = gif->SColorMap->ColorCount;
    for (int i = 0; i < p.colour_count && i < 256; ++i) {
      const GifColorType c = gif->SColorMap->Colors[i];
      // Eight-bit components become six-bit DAC values: 255 / 4 = 63.
      p.dac_table[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(c.Red / 4),
                                                  static_cast<std::uint8_t>(c.Green / 4),
                                                  static_cast<std::uint8_t>(c.Blue / 4)};
    }
  }
  // Filled before any image is placed, so pixels the image does not cover keep the background
  // index.
  p.screen.fill(p.background);
  bool image_read = false;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) break;
    if (type == TERMINATE_RECORD_TYPE) {
      p.ok = image_read;
      break;
    }
    ++p.record_count;
    if (type == EXTENSION_RECORD_TYPE) {
      p.extension_found = true;
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) break;
      // The sub-blocks must be read through to the null block before the next record type can be
      // read.
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) break;
      }
      continue;
    }
    // An animation's later frames are not read: the first image is the picture.
    if (type == IMAGE_DESC_RECORD_TYPE && image_read) {
      p.later_images = true;
      p.ok = true;
      break;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) break;
    if (DGifGetImageDesc(gif) == GIF_ERROR) break;
    const GifImageDesc& d = gif->Image;
    p.left = d.Left;
    p.top = d.Top;
    p.width = d.Width;
    p.height = d.Height;
    p.interlaced = d.Interlace;
    // The image's own table, when it has one, is the picture's.
    if (d.ColorMap != nullptr) {
      p.local_table = true;
      p.colour_count = d.ColorMap->ColorCount;
      // Cleared first: a local table of 16 colours after a global one of 256 would otherwise leave
      // global colours in entries 16 to 255.
      p.dac_table = {};
      for (int i = 0; i < p.colour_count && i < 256; ++i) {
        const GifColorType c = d.ColorMap->Colors[i];
        p.dac_table[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(c.Red / 4),
                                                    static_cast<std::uint8_t>(c.Green / 4),
                                                    static_cast<std::uint8_t>(c.Blue / 4)};
      }
    }
    // Both factors are widened before multiplying, as 65535 × 65535 does not fit an int.
    p.raster.assign(static_cast<std::size_t>(d.Width) * static_cast<std::size_t>(d.Height), 0);
    bool rows_ok = true;
    for (int y = 0; y < d.Height && rows_ok; ++y) {
      rows_ok = DGifGetLine(gif, p.raster.data() + static_cast<std::size_t>(y) * d.Width,
                            d.Width) != GIF_ERROR;
    }
    if (!rows_ok) break;
    // The rows of the four passes of an interlaced image, in the order they are stored.
    std::vector<int> image_row;
    if (d.Interlace) {
      for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        // A height of 10 gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9: each row once, so image_row has
        // d.Height entries.
        for (int y = first; y < d.Height; y += step) image_row.push_back(y);
      }
    } else {
      for (int y = 0; y < d.Height; ++y) image_row.push_back(y);
    }
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const int sx = d.Left + x;
        const int sy = d.Top + image_row[static_cast<std::size_t>(y)];
        if (sx < platform::kFrameWidth && sy < platform::kFrameHeight) {
          // y counts stored rows and sy is the screen row: stored row 2 of that 10-row image lands
          // on d.Top + 4.
          p.screen[static_cast<std::size_t>(sy * platform::kFrameWidth + sx)] =
              p.raster[static_cast<std::size_t>(y * d.Width + x)];
        }
      }
    }
    image_read = true;
  }
  // Must come before the close, which frees gif.
  if (!p.ok && p.error.empty()) p.error = GifErrorString(gif->Error);
  DGifCloseFile(gif, &error);
  return p;
}

// The stream buffer iterators skip no whitespace, and a file that cannot be opened gives an empty
// vector.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An existing file is replaced. The stream closes on return, so a program started afterwards finds
// the bytes on disk.
void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path TestDataPath(const std::string& name) {
  return std::filesystem::path(IMPORT_TEST_DATA) / name;
}

std::vector<std::uint8_t> TestData(const std::string& name) {
  return ReadBytes(TestDataPath(name));
}

}  // namespace import_test
