// The colour reduction: pictures with few colours keep them exactly; others are reduced to the
// colours asked for with a mean colour error no worse than ImageMagick's "-colors" gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "import/colour_quantizer.h"
#include "tests/import/gif_reference.h"
#include "tests/import/magick.h"

namespace import_test {
namespace {

using import::Rgb;

std::vector<Rgb> Mapped(const import::QuantizedPicture& q) {
  std::vector<Rgb> out;
  for (std::uint8_t i : q.indices) out.push_back(q.palette.at(i));
  return out;
}

std::tuple<std::uint8_t, std::uint8_t, std::uint8_t> Key(const Rgb& c) {
  return {c.red, c.green, c.blue};
}

TEST(QuantizerTest, FewColoursAreKeptExactly) {
  // 255 colours, each used a different number of times, in scattered order.
  std::vector<Rgb> pixels;
  for (int i = 0; i < 255; ++i) {
    for (int n = 0; n <= i % 7; ++n) {
      pixels.push_back({static_cast<std::uint8_t>(i * 37 % 256),
                        static_cast<std::uint8_t>(i * 11 % 256), static_cast<std::uint8_t>(i)});
    }
  }
  std::reverse(pixels.begin() + 100, pixels.end());
  const import::QuantizedPicture q = import::QuantizeColours(pixels, 255);
  EXPECT_EQ(q.palette.size(), 255u);
  EXPECT_EQ(Mapped(q), pixels);
  std::set<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>> distinct;
  for (const Rgb& c : q.palette) distinct.insert(Key(c));
  EXPECT_EQ(distinct.size(), 255u);
}

TEST(QuantizerTest, PaletteStaysWithinTheColoursAskedFor) {
  std::vector<Rgb> pixels;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      pixels.push_back({static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                        static_cast<std::uint8_t>((x + y) * 2)});
    }
  }
  for (int colours : {1, 2, 16, 255, 256}) {
    const import::QuantizedPicture q = import::QuantizeColours(pixels, colours);
    EXPECT_LE(q.palette.size(), static_cast<std::size_t>(colours));
    EXPECT_GE(q.palette.size(), static_cast<std::size_t>(std::min(colours, 64)));
    ASSERT_EQ(q.indices.size(), pixels.size());
    for (std::uint8_t i : q.indices) ASSERT_LT(i, q.palette.size());
  }
  // One colour: the mean of the picture.
  const import::QuantizedPicture one = import::QuantizeColours(pixels, 1);
  ASSERT_EQ(one.palette.size(), 1u);
  EXPECT_EQ(one.palette[0], (Rgb{126, 126, 126}));
}

TEST(QuantizerTest, EmptyPicture) {
  const import::QuantizedPicture q = import::QuantizeColours({}, 255);
  EXPECT_TRUE(q.palette.empty());
  EXPECT_TRUE(q.indices.empty());
}

class AgainstImageMagick : public ::testing::TestWithParam<const char*> {};

// The shown part of each picture, as ImageMagick decodes it, reduced to 256 colours by both.
TEST_P(AgainstImageMagick, MeanColourErrorIsNoWorse) {
  const auto file = TestDataPath(GetParam());
  const std::string shown = "-crop 320x200+0+0 +repage";
  const MagickPicture original = MagickDecode(file, shown);
  ASSERT_TRUE(original.ok);
  const MagickPicture magick = MagickDecode(file, shown + " +dither -colors 256");
  // Dithering spreads the error over neighbours and raises its mean; reported for comparison.
  const MagickPicture magick_dithered = MagickDecode(file, shown + " -colors 256");
  ASSERT_TRUE(magick.ok && magick_dithered.ok);
  const import::QuantizedPicture ours = import::QuantizeColours(original.pixels, 256);
  const double ours_error = MeanColourError(Mapped(ours), original.pixels);
  const double magick_error = MeanColourError(magick.pixels, original.pixels);
  const double dithered_error = MeanColourError(magick_dithered.pixels, original.pixels);
  EXPECT_LE(ours_error, magick_error) << "ImageMagick dithered: " << dithered_error;
}

INSTANTIATE_TEST_SUITE_P(Pictures, AgainstImageMagick,
                         ::testing::Values("rgb.png", "colour.jpg", "progressive.jpg",
                                           "rgba16_interlaced.png"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace import_test
