// The icon file reader: byte order, bit order, line-end and end-of-file bytes as pixel data, and
// the 26s that a short file reads past its end.
#include "shell/icon_file.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Rows 0…31 of one column as '0'/'1', top row first.
std::string ColumnBits(const shell::IconSet& icons, int n, int column) {
  std::string bits;
  for (std::size_t r = 0; r < 32; ++r) {
    bits +=
        icons.icon[static_cast<std::size_t>(n)][static_cast<std::size_t>(column)][r] ? '1' : '0';
  }
  return bits;
}

const std::string kZeros(32, '0');
const std::string kPattern26 = "00011010000110100001101000011010";

TEST(LoadIconFile, LineEndAndEndOfFileBytesArePixelData) {
  std::vector<std::uint8_t> file(1792, 0);
  // Icon 1, column 0: 0D 0A 1A FF; icon 1, column 1 starts right after, at byte 4.
  file[0] = 0x0D;
  file[1] = 0x0A;
  file[2] = 0x1A;
  file[3] = 0xFF;
  file[4] = 0x80;
  // Icon 14, column 31 is the last four bytes read: 1A 0D 0A 01.
  file[1788] = 0x1A;
  file[1789] = 0x0D;
  file[1790] = 0x0A;
  file[1791] = 0x01;
  // Icon 7, column 16, byte 2 (rows 16–23): offset 128·6 + 4·16 + 2.
  file[834] = 0x0D;

  shell::IconSet icons;
  shell::LoadIconFile(file, icons);

  struct Case {
    int n, column;
    std::string rows;
  };
  for (const Case& c : {
           Case{1, 0, "00001101000010100001101011111111"},
           Case{1, 1, "10000000000000000000000000000000"},
           Case{1, 2, kZeros},
           Case{14, 31, "00011010000011010000101000000001"},
           Case{14, 30, kZeros},
           Case{7, 16, "00000000000000000000110100000000"},
       }) {
    EXPECT_EQ(ColumnBits(icons, c.n, c.column), c.rows) << "icon " << c.n << " column " << c.column;
  }
}

TEST(LoadIconFile, BytesPastTheEndReadAs26) {
  struct Case {
    std::size_t size;  // of a file of 0xFF bytes
    int n, column;
    std::string rows;
  };
  const std::string ones(32, '1');
  for (const Case& c : {
           Case{0, 1, 0, kPattern26},
           Case{0, 14, 31, kPattern26},
           // 1,000 bytes: icon 8 (from byte 896) column 26 starts at byte 1,000.
           Case{1000, 8, 25, ones},
           Case{1000, 8, 26, kPattern26},
           Case{1000, 14, 31, kPattern26},
           // One byte short: only the bottom eight rows of the last column are missing.
           Case{1791, 14, 31, "11111111111111111111111100011010"},
           // Bytes after icon 14 (iconmake writes four more icons) change nothing.
           Case{2304, 14, 31, ones},
       }) {
    const std::vector<std::uint8_t> file(c.size, 0xFF);
    shell::IconSet icons;
    const platform::FileTally tally = shell::LoadIconFile(file, icons);
    EXPECT_EQ(ColumnBits(icons, c.n, c.column), c.rows)
        << "size " << c.size << " icon " << c.n << " column " << c.column;
    // Whole icons are the file's full 128-byte blocks, at most 14 of them.
    const int whole = c.size >= 1792 ? 14 : static_cast<int>(c.size / 128);
    EXPECT_EQ(tally, (platform::FileTally{{"icons", whole, 14}})) << "size " << c.size;
  }
}

TEST(LoadIconFile, StartsFromAClearedSet) {
  shell::IconSet icons;
  for (auto& icon : icons.icon) {
    for (auto& column : icon) column.set();
  }
  const std::vector<std::uint8_t> file(1792, 0);
  shell::LoadIconFile(file, icons);
  for (int n = 0; n <= 14; ++n) {
    for (int column = 0; column < 32; ++column) {
      ASSERT_EQ(ColumnBits(icons, n, column), kZeros) << "icon " << n << " column " << column;
    }
  }
}

}  // namespace
