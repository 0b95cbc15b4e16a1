// The views a model can have a picture for, and the view list file: four CR LF lines naming the
// above, front, left and right pictures (an empty line for none).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace model {

enum View : int { kAbove = 0, kFront = 1, kLeft = 2, kRight = 3 };
inline constexpr int kViewCount = 4;

struct ViewPictures {
  std::array<std::string, kViewCount> PictureName;  // base names, no extension
  std::array<bool, kViewCount> HasPicture{};
};

// Top-left pixel of each view's picture on the screen, in View order.
inline constexpr std::array<std::array<std::int16_t, 2>, kViewCount> kPictureOrigin = {
    {{110, 0}, {110, 100}, {210, 100}, {10, 100}}};

// Each line taken up to 255 characters; HasPicture is set for the lines that are not empty.
ViewPictures ReadViewList(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> ViewListBytes(const ViewPictures& pictures);

}  // namespace model
