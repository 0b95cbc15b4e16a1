// The project's own icon sheet through the build: the GIF written from the text picture reads
// back in giflib as that picture, and the icon file the build's iconmake run left beside the
// programs holds exactly its bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/icons/icon_sheet_text.h"
#include "tests/import/gif_reference.h"

namespace import_test {
namespace {

// Parses the icon sheet's text source and holds the built GIF and the packed icon file against it,
// then feeds the parser malformed texts. Each test that needs the sheet parses it afresh, so the
// tests share no state. A failed parse is reported but does not stop the test, which goes on with
// whatever the parser left in the sheet.
icons::IconSheet SourceSheet() {
  const std::vector<std::uint8_t> text = ReadBytes(ICON_SHEET_SOURCE);
  icons::IconSheet sheet;
  std::string error;
  EXPECT_TRUE(icons::ParseIconSheet(std::string(text.begin(), text.end()), sheet, error)) << error;
  return sheet;
}

TEST(IconAssetTest, SheetGifIsTheTextPicture) {
  const icons::IconSheet sheet = SourceSheet();
  const ReferencePicture ref = DecodeWithGiflib(ReadBytes(ICON_SHEET_GIF));
  ASSERT_TRUE(ref.ok) << ref.error;
  EXPECT_EQ(ref.signature, "GIF87a");
  EXPECT_FALSE(ref.extension_found);
  EXPECT_EQ(ref.left, 0);
  EXPECT_EQ(ref.top, 0);
  EXPECT_EQ(ref.width, 192);
  EXPECT_EQ(ref.height, 96);
  // The raster is in stored order, so the GIF's rows must be stored from top to bottom to match.
  EXPECT_TRUE(std::vector<std::uint8_t>(sheet.pixels.begin(), sheet.pixels.end()) == ref.raster);
}

TEST(IconAssetTest, BuiltIconFileHoldsTheSheetsBits) {
  const icons::IconSheet sheet = SourceSheet();
  const std::vector<std::uint8_t> file = ReadBytes(ICON_FILE);
  // 18 icons of 32 columns at 4 bytes each. It is an assertion because the loops below index the
  // file unchecked.
  ASSERT_EQ(file.size(), 2304u);
  for (int n = 1; n <= 18; ++n) {
    // Icons lie six to a row: icon 8 has left 32 × (7 % 6) = 32 and top 32 × (7 / 6) = 32.
    const int left = 32 * ((n - 1) % 6);
    const int top = 32 * ((n - 1) / 6);
    for (int c = 0; c < 32; ++c) {
      for (int r = 0; r < 32; ++r) {
        // Bits run down each column, the top row in the high bit. Icon 8, column 2, row 10 is byte
        // 896 + 8 + 1 = 905, mask 128 >> 2 = 32.
        const bool set =
            (file[static_cast<std::size_t>(128 * (n - 1) + 4 * c + r / 8)] & (128 >> (r % 8))) != 0;
        const bool background =
            sheet.pixels[static_cast<std::size_t>((top + r) * 192 + left + c)] == 0;
        ASSERT_EQ(set, background) << "icon " << n << " column " << c << " row " << r;
      }
    }
  }
}

// Every tool icon has a drawing; the panel would show an empty black cell otherwise.
TEST(IconAssetTest, UsedIconsAreDrawnAndNamed) {
  const icons::IconSheet sheet = SourceSheet();
  for (int n = 1; n <= 14; ++n) {
    int drawn = 0;
    for (int c = 0; c < 32; ++c) {
      for (int r = 0; r < 32; ++r) {
        // Adds up pixel values, to which background pixels, being 0, contribute nothing.
        drawn += sheet.pixels[static_cast<std::size_t>((32 * ((n - 1) / 6) + r) * 192 +
                                                       32 * ((n - 1) % 6) + c)];
      }
    }
    EXPECT_GT(drawn, 40) << "icon " << n;
    EXPECT_FALSE(sheet.names[static_cast<std::size_t>(n - 1)].empty()) << "icon " << n;
  }
}

TEST(IconSheetTextTest, RejectsMalformedPictures) {
  const std::string row(32, '.');
  // Builds one icon's header and 32 rows; only the first row varies, so a bad case differs from
  // the good text in one place.
  auto icon = [&row](int n, const std::string& first_row) {
    std::string s = "icon " + std::to_string(n) + ": x\n" + first_row + "\n";
    for (int r = 1; r < 32; ++r) s += row + "\n";
    return s;
  };
  std::string all;
  for (int n = 1; n <= 18; ++n) all += icon(n, row);
  struct Case {
    const char* what;
    std::string text;
    bool ok;
  };
  // Icon 1 is swapped by joining a new block to the text from "icon 2" on, which leaves the other
  // 17 icons whole.
  const Case cases[] = {
      {"complete", "# comment\n\n" + all, true},
      {"icon missing", all.substr(0, all.rfind("icon 18")), false},
      {"icon twice", all + icon(3, row), false},
      {"short row", icon(1, std::string(31, '.')) + all.substr(all.find("icon 2")), false},
      {"stray character", icon(1, std::string(31, '.') + "o") + all.substr(all.find("icon 2")),
       false},
      {"text outside icons", "hello\n" + all, false},
  };
  for (const Case& c : cases) {
    icons::IconSheet sheet;
    std::string error;
    EXPECT_EQ(icons::ParseIconSheet(c.text, sheet, error), c.ok) << c.what << ": " << error;
  }
  // Pixel (1, 1) is the background iconmake packs against; a drawing there is refused.
  std::string drawn = "icon 1: x\n" + row + "\n." + std::string(31, '#') + "\n";
  // Fills the icon up to 32 rows, so the drawn pixel at (1, 1) is the only reason left to refuse
  // it.
  for (int r = 2; r < 32; ++r) drawn += row + "\n";
  icons::IconSheet sheet;
  std::string error;
  EXPECT_FALSE(icons::ParseIconSheet(drawn + all.substr(all.find("icon 2")), sheet, error));
}

}  // namespace
}  // namespace import_test
