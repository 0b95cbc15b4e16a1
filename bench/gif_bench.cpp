// The decoding core against giflib on the same GIF87a files, both from memory: Giflib/<file> is
// DGifSlurp of the whole file, GifDecode/<file> the header, the background fill of the frame and
// every code up to the end code, as picgrab and iconmake decode onto the screen.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "import/gif_header.h"
#include "import/lzw_decoder.h"
#include "platform/pixel_frame.h"
#include "tests/support/giflib_memory.h"

namespace {

// One test file held in memory, so that disk reads stay out of the timings; the name becomes part
// of the benchmark's name.
struct Picture {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// Opening and closing the GIF are inside the timed loop, so giflib's allocation and release of its
// structures count towards its result. Each pass makes its own source over the same bytes.
void Giflib(benchmark::State& state, const Picture& picture) {
  for (auto _ : state) {
    testsupport::GifMemorySource source{picture.bytes};
    int error = 0;
    GifFileType* gif = testsupport::OpenGifFromMemory(source, error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
      state.SkipWithError("giflib refused the file");
      // The handle is null if opening failed, but after a failed DGifSlurp it still has to be
      // closed.
      if (gif != nullptr) DGifCloseFile(gif, &error);
      return;
    }
    // Uses the decoded pixels so that the compiler cannot treat them as unneeded; this must come
    // before the close, which frees them.
    benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
    DGifCloseFile(gif, &error);
  }
}

// The frame and the decoder are allocated once, outside the timed loop, and reused. Each pass
// reads the header again, refills the frame and restarts the decoder, so it repeats the whole
// decode.
void GifDecode(benchmark::State& state, const Picture& picture) {
  auto frame = std::make_unique<platform::PixelFrame>();
  auto decoder = std::make_unique<import::LzwDecoder>();
  for (auto _ : state) {
    import::GifHeader header;
    if (import::ReadGifHeader(picture.bytes, header) != import::GifHeaderStatus::kOk) {
      state.SkipWithError("the header was refused");
      return;
    }
    frame->fill(header.background);
    import::StartLzwDecoder(header, picture.bytes, *decoder);
    // Any other result means that decoding stopped early, and the time would cover only part of
    // the picture.
    if (import::DecodeToEnd(*decoder, *frame) != import::CodeResult::kEndCode) {
      state.SkipWithError("the data did not reach the end code");
      return;
    }
    benchmark::DoNotOptimize(frame->data());
    // Makes the compiler assume that memory is read here, so the writes to the frame must really
    // be carried out in each pass.
    benchmark::ClobberMemory();
  }
}

// A file that cannot be opened yields no bytes, so it fails the length test below and shares the
// message for a wrong format.
bool ReadPicture(const std::string& name, Picture& picture) {
  const std::string path = std::string(VEK_BENCH_GIFS) + "/" + name + ".gif";
  std::ifstream in(path, std::ios::binary);
  picture.name = name;
  picture.bytes.assign(std::istreambuf_iterator<char>(in), {});
  // The decoder's own format: anything else would measure a different path.
  static constexpr char kSignature[] = "GIF87a";
  // Six characters are compared, leaving out the array's terminating zero; the length test keeps
  // the comparison within the file's bytes.
  if (picture.bytes.size() < 6 || !std::equal(kSignature, kSignature + 6, picture.bytes.begin())) {
    std::cerr << path << " is missing or not a GIF87a file\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  static const char* const kNames[] = {"noise_320x200", "plasma_320x200", "gradient_320x200",
                                       "noise_1600x1200", "plasma_1600x1200"};
  // Has its full size from the start because the benchmarks registered below keep references to
  // its elements: it must not be resized after that, and must live until the runs are over.
  std::vector<Picture> pictures(std::size(kNames));
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (!ReadPicture(kNames[i], pictures[i])) return 1;
  }
  for (const Picture& p : pictures) {
    // Captures the element of the vector, not a copy, and runs only later, from
    // RunSpecifiedBenchmarks.
    benchmark::RegisterBenchmark(("Giflib/" + p.name).c_str(), [&p](benchmark::State& s) {
      Giflib(s, p);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("GifDecode/" + p.name).c_str(), [&p](benchmark::State& s) {
      GifDecode(s, p);
    })->Unit(benchmark::kMicrosecond);
  }
  // Removes the library's own flags from argv, so that whatever is left can be reported as
  // unrecognized.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
