// View images: the palette lines, the column-by-column pixels, the colour roles, short files.
#include "model/view_image.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/view_list.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A view image in the file layout: palette entry i, CR LF, …, pixels column by column, CR LF.
Bytes MakeImage(const std::function<std::uint8_t(int x, int y)>& pixel,
                const std::function<platform::DacEntry(int i)>& entry) {
  Bytes b;
  for (int i = 0; i < 256; ++i) {
    const platform::DacEntry e = entry(i);
    // Five bytes for each entry, so the pixels start at 256 * 5 = 1280.
    b.insert(b.end(), {e.red, e.green, e.blue, 13, 10});
  }
  // x is the outer loop, so a whole column of 100 is written before the next begins and pixel (x,
  // y) is at 1280 + 100 * x + y.
  for (int x = 0; x < 100; ++x) {
    for (int y = 0; y < 100; ++y) b.push_back(pixel(x, y));
  }
  b.insert(b.end(), {13, 10});
  return b;
}

// Keeps components within the DAC's 0 to 63. Neighbouring entries differ, so a reader that slips
// by an entry is noticed.
platform::DacEntry Grey(int i) {
  const auto v = static_cast<std::uint8_t>(i % 64);
  return {v, v, v};
}

// The picture's pixel (x, y).
std::uint8_t PixelOf(const model::ViewImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(100 * x + y)];
}

// Load reads the bytes, keeps the image with copies of its tally and palette for the checks, and
// returns the colour roles worked out from the image.
class ViewImage : public ::testing::Test {
 protected:
  model::ColourRoles Load(const Bytes& bytes) {
    image_ = model::ReadViewImage(bytes);
    tally_ = image_.tally;
    working_ = image_.palette;
    return model::ImageColourRoles(image_);
  }
  model::ViewImage image_;
  platform::FileTally tally_;
  platform::DacTable working_{};
};

TEST_F(ViewImage, PixelsGoColumnByColumn) {
  const Bytes bytes =
      MakeImage([](int x, int y) { return static_cast<std::uint8_t>((x * 7 + y) & 0xFF); }, Grey);
  ASSERT_EQ(bytes.size(), model::kViewImageSize);
  // 1280 palette bytes, 10000 pixels and the closing CR LF.
  ASSERT_EQ(bytes.size(), 11282u);
  // Column 3, row 5 is at 1585. With x and y swapped the value there would be 5 * 7 + 3 = 38
  // instead of 26.
  EXPECT_EQ(bytes[1280 + 100 * 3 + 5], (3 * 7 + 5));
  Load(bytes);
  for (int x = 0; x < 100; ++x) {
    for (int y = 0; y < 100; ++y) {
      ASSERT_EQ(PixelOf(image_, x, y), (x * 7 + y) & 0xFF);
    }
  }
}

TEST_F(ViewImage, ColourRolesAreTheLeastUsedIndices) {
  struct Case {
    const char* what;
    std::function<std::uint8_t(int, int)> pixel;
    int blue, red, white, black;
  };
  // Blue takes the least used index, then red, white and black take the next ones. In the first
  // two cases the indices from 252 up are all unused, so the tie rule alone gives 255, 254, 253,
  // 252.
  const Case cases[] = {
      {"only indices 0-15", [](int x, int y) { return static_cast<std::uint8_t>((x + y) % 16); },
       255, 254, 253, 252},
      {"all pixels 7", [](int, int) { return std::uint8_t{7}; }, 255, 254, 253, 252},
      // Every index used; 3, 100, 200 and 201 once each, the rest more often: ties go to the
      // highest index.
      {"all 256 indices",
       [](int x, int y) {
         const int n = x * 100 + y;
         if (n == 0) return std::uint8_t{3};
         if (n == 1) return std::uint8_t{100};
         if (n == 2) return std::uint8_t{200};
         if (n == 3) return std::uint8_t{201};
         // The remaining 9996 pixels give each of the 252 indices 39 or 40 uses, well above the
         // single use of the four special ones.
         int idx = n % 252;  // spread over the 252 other indices
         // Steps over the four reserved indices. The list must ascend, since each step can push
         // idx onto the next one: 198 becomes 199, 200, 201 and finally 202.
         for (int skip : {3, 100, 200, 201}) idx += idx >= skip ? 1 : 0;
         return static_cast<std::uint8_t>(idx);
       },
       201, 200, 100, 3},
  };
  for (const Case& c : cases) {
    const model::ColourRoles r = Load(MakeImage(c.pixel, Grey));
    EXPECT_EQ(r.ColourBlue, c.blue) << c.what;
    EXPECT_EQ(r.ColourRed, c.red) << c.what;
    EXPECT_EQ(r.ColourWhite, c.white) << c.what;
    EXPECT_EQ(r.ColourBlack, c.black) << c.what;
  }
}

TEST_F(ViewImage, PaletteLinesHoldingThirteenAndTwentySixAreReadWhole) {
  const Bytes bytes = MakeImage([](int, int) { return std::uint8_t{1}; },
                                [](int i) {
                                  // 13 and 10 look like a line end and 26 like an end mark.
                                  // Palette lines must therefore be read by position, not by
                                  // searching for CR LF.
                                  if (i == 5) return platform::DacEntry{13, 26, 10};
                                  return Grey(i);
                                });
  Load(bytes);
  EXPECT_EQ(working_[5], (platform::DacEntry{13, 26, 10}));
  // Entry 6 is right only if exactly five bytes were taken for entry 5.
  EXPECT_EQ(working_[6], Grey(6));
}

TEST_F(ViewImage, ShortFileReadsTwentySix) {
  Bytes bytes = MakeImage([](int, int) { return std::uint8_t{1}; }, Grey);
  bytes.resize(5 * 200);  // 200 palette lines, nothing else
  Load(bytes);
  EXPECT_EQ(working_[199], Grey(199));
  EXPECT_EQ(working_[200], (platform::DacEntry{26, 26, 26}));
  EXPECT_EQ(PixelOf(image_, 0, 0), 26);
  EXPECT_EQ(PixelOf(image_, 99, 99), 26);
  // Each tally item holds its name, the complete count and the expected count, in that order.
  EXPECT_EQ(tally_, (platform::FileTally{{"palette entries", 200, 256}, {"pixels", 0, 10000}}));
}

TEST_F(ViewImage, TallyCountsThePaletteEntriesAndPixelsInTheFile) {
  const Bytes whole = MakeImage([](int x, int y) { return std::uint8_t(x + y); }, Grey);
  struct Case {
    std::size_t size;
    int entries, pixels;
  };
  // An entry counts once its three components are present, even without its CR LF. 1278 is 255 * 5
  // + 3, so entry 256 is complete; at 1277 its last component is missing. 1283 leaves 3 bytes for
  // pixels.
  for (const Case& c : {Case{whole.size(), 256, 10000}, Case{11280, 256, 10000},  // no final CR LF
                        Case{11279, 256, 9999}, Case{1283, 256, 3}, Case{1280, 256, 0},
                        Case{1278, 256, 0}, Case{1277, 255, 0}, Case{2, 0, 0}, Case{0, 0, 0}}) {
    Load(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.size)));
    EXPECT_EQ(tally_, (platform::FileTally{{"palette entries", c.entries, 256},
                                           {"pixels", c.pixels, 10000}}))
        << c.size;
  }
}

TEST(ViewList, FourLinesAboveFrontLeftRight) {
  model::ViewPictures p;
  p.PictureName[model::kFront] = "car";
  p.PictureName[model::kLeft] = "carside";
  const Bytes bytes = model::ViewListBytes(p);
  // A view without a picture still writes an empty line, because the line's position alone tells
  // which view a name belongs to.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "\r\ncar\r\ncarside\r\n\r\n");
  const model::ViewPictures back = model::ReadViewList(bytes);
  EXPECT_EQ(back.PictureName, p.PictureName);
  // HasPicture is not stored in the file; it follows from the name being non-empty.
  EXPECT_EQ(back.HasPicture, (std::array<bool, 4>{false, true, true, false}));
  // Lines are cut at 255 characters; a file ending early gives empty lines.
  const std::string longname(300, 'a');
  const std::string text = longname + "\r\nx";
  const model::ViewPictures cut = model::ReadViewList(Bytes(text.begin(), text.end()));
  EXPECT_EQ(cut.PictureName[0], std::string(255, 'a'));
  // The 45 characters cut from the first line are skipped with its line end; otherwise they would
  // turn up here as the second name.
  EXPECT_EQ(cut.PictureName[1], "x");
  EXPECT_FALSE(cut.HasPicture[2]);
}

}  // namespace
