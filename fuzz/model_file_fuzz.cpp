// libFuzzer target: any bytes as a model file. The tally must agree with the file's length and
// counts, a whole file is written back as it was, and a model read and written back must read
// the same and write the same bytes again.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz/dac_machine.h"
#include "fuzz/fuzz_check.h"
#include "model/model_file.h"

namespace {

// Tables are 1-based, so entry 0 is not compared, nor is any entry past the counts. The counts are
// compared first, which lets one bound serve both models in the loops below.
bool SameModel(const model::Model& a, const model::Model& b) {
  if (a.PointCount != b.PointCount || a.TriangleCount != b.TriangleCount) return false;
  for (int i = 1; i <= a.PointCount; ++i) {
    if (!(a.PointTable[static_cast<std::size_t>(i)] == b.PointTable[static_cast<std::size_t>(i)]))
      return false;
  }
  for (int j = 1; j <= a.TriangleCount; ++j) {
    const model::ModelTriangle& s = a.TriangleTable[static_cast<std::size_t>(j)];
    const model::ModelTriangle& t = b.TriangleTable[static_cast<std::size_t>(j)];
    if (s.corner1 != t.corner1 || s.corner2 != t.corner2 || s.corner3 != t.corner3 ||
        s.colour != t.colour) {
      return false;
    }
  }
  return true;
}

}  // namespace

// libFuzzer calls this once before the first input, so the DAC that LoadModel reads the triangles'
// colours from is already there.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartDacMachine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  auto first = std::make_unique<model::Model>();
  const platform::FileTally tally = model::LoadModel(bytes, *first);
  fuzz::Require(first->PointCount >= 0 && first->PointCount <= 255, "point count is a byte");
  fuzz::Require(first->TriangleCount >= 0 && first->TriangleCount <= 255,
                "triangle count is a byte");
  // The counts as the file gives them, 26 when past its end.
  const std::size_t n = size > 0 ? data[0] : 26;
  // The triangle count follows the count byte and n points of 3 bytes: with n = 2 it is data[7],
  // so the file needs at least 8 bytes to hold it. An empty file gives 26 for both counts, and
  // needed is then 2 + 78 + 104 = 184.
  const std::size_t m = size > 1 + 3 * n ? data[1 + 3 * n] : 26;
  const std::size_t needed = 2 + 3 * n + 4 * m;
  fuzz::Require(tally.size() == 2 && tally[0].expected == static_cast<int>(n) &&
                    tally[1].expected == static_cast<int>(m),
                "the tally counts what the counts announce");
  fuzz::Require(platform::FileIsWhole(tally) == (size >= needed),
                "the file is whole exactly when it holds every record");

  const std::vector<std::uint8_t> written = model::ModelFileBytes(*first);
  // The loaded model's own counts are used here, not n and m; the file's are held to only in the
  // byte-for-byte check below.
  fuzz::Require(written.size() ==
                    static_cast<std::size_t>(2 + 3 * first->PointCount + 4 * first->TriangleCount),
                "the written file holds exactly its records");
  bool corners_named = true;
  // Stops at the first triangle whose third corner lies past the end of the data. With n = 2 the
  // first triangle's corners are bytes 8 to 10, and a corner of 0 or 3 clears the flag.
  for (std::size_t j = 0; j < m && 2 + 3 * n + 4 * j + 2 < size; ++j) {
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t corner = data[2 + 3 * n + 4 * j + k];
      corners_named = corners_named && corner >= 1 && corner <= n;
    }
  }
  if (size >= needed && corners_named) {
    // Bytes after the last record are allowed and not compared. The size test comes first so that
    // std::equal stays within data.
    fuzz::Require(written.size() == needed && std::equal(written.begin(), written.end(), data),
                  "a whole file of sound triangles is written back byte for byte");
  }
  auto second = std::make_unique<model::Model>();
  fuzz::Require(platform::FileIsWhole(model::LoadModel(written, *second)),
                "a written file reads whole");
  fuzz::Require(SameModel(*first, *second), "a model written and read back is the same");
  fuzz::Require(model::ModelFileBytes(*second) == written, "and writes the same bytes");
  return 0;
}
