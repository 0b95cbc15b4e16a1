// The files are read one after another before anything is drawn or said, so each caller acts on
// them in the same view order.
#include "shell/view_images.h"

#include "screen/screen.h"

namespace shell {

std::vector<ViewImageFile> ReadViewImages(const model::ViewPictures& pictures) {
  std::vector<ViewImageFile> files;
  for (const model::View view : {model::kAbove, model::kFront, model::kLeft, model::kRight}) {
    const auto v = static_cast<std::size_t>(view);
    if (!pictures.HasPicture[v]) continue;
    ViewImageFile f;
    f.view = view;
    f.file = model::ViewImageFileName(pictures.PictureName[v]);
    f.read = platform::ReadFile(f.file, model::kViewImageSize);
    if (f.read.dos_error == 0) f.image = model::ReadViewImage(f.read.bytes);
    files.push_back(std::move(f));
  }
  return files;
}

void DrawViewImage(const model::ViewImage& image, int view, platform::PixelFrame& frame) {
  const auto& origin = model::kPictureOrigin[static_cast<std::size_t>(view)];
  for (int x = 0; x < 100; ++x) {
    for (int y = 0; y < 100; ++y) {
      screen::PutPixel(static_cast<std::int16_t>(origin[0] + x),
                       static_cast<std::int16_t>(origin[1] + y),
                       image.pixels[static_cast<std::size_t>(100 * x + y)], frame);
    }
  }
}

}  // namespace shell
