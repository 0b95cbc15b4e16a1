// The view list is a text file of exactly four lines, in the order the panes are listed.
#include "model/view_list.h"

#include "platform/byte_reader.h"

namespace model {

ViewPictures ReadViewList(std::span<const std::uint8_t> bytes) {
  platform::ByteReader in(bytes);
  ViewPictures pictures;
  for (int v = 0; v < kViewCount; ++v) {
    const std::string line = in.ReadLine(255);
    pictures.PictureName[static_cast<std::size_t>(v)] = line;
    pictures.HasPicture[static_cast<std::size_t>(v)] = !line.empty();
  }
  return pictures;
}

std::vector<std::uint8_t> ViewListBytes(const ViewPictures& pictures) {
  std::vector<std::uint8_t> out;
  for (const std::string& name : pictures.PictureName) {
    out.insert(out.end(), name.begin(), name.end());
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

}  // namespace model
