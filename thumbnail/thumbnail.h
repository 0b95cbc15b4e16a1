// A model as the file manager shows it: the modeller's own shaded rendering in the large view,
// turned to show three sides, centred and zoomed to fill the picture, on a transparent ground.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/model.h"
#include "render/view_state.h"

namespace thumbnail {

// The large view's square: screen pixels (0, 0) to (198, 198) (its ground leaves out column
// 199).
inline constexpr int kFrameSide = 199;

// Eight bits a component, alpha last, row after row.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// What is rendered: the model moved to the middle of the working volume (when it fits there)
// and the view that turns it and fills the frame with it.
struct Scene {
  model::Model model;
  render::ViewState view;
};
Scene SceneOf(const model::Model& model);

// The whole way from a model file's bytes to a picture of at most side × side pixels, on a
// started machine (the render goes through its DAC). False with a reason for a file that is not
// a model to show: a view image, a file cut short, a model without a triangle to draw.
bool ThumbnailOf(std::span<const std::uint8_t> bytes, int side, Picture& picture,
                 std::string& reason);

// A picture as PNG bytes (eight bits a component, RGBA); empty when libpng fails.
std::vector<std::uint8_t> PngBytes(const Picture& picture);

}  // namespace thumbnail
