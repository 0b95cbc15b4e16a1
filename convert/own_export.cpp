// The mark is looked for where the export puts it and nowhere else: a mesh that merely mentions
// the words further in is not taken for an export.
#include "convert/own_export.h"

namespace convert {
namespace {

std::string_view Text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Whether one of the lines before the first that does not start with start_of_header is the
// marker (the header lines of OBJ's comments, of PLY's header).
bool HeaderLine(std::string_view text, std::string_view marker, std::string_view keep_going) {
  std::size_t at = 0;
  for (int line = 0; line < 64 && at < text.size(); ++line) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view s = text.substr(at, end - at);
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    if (s == marker) return true;
    if (!s.empty() && keep_going.find(s[0]) == std::string_view::npos) return false;
    at = end + 1;
  }
  return false;
}

}  // namespace

bool WrittenByOwnExport(std::span<const std::uint8_t> bytes, const std::string& extension) {
  const std::string_view text = Text(bytes);
  if (extension == ".rwx") {
    return text.substr(0, kRwxMarker.size()) == kRwxMarker &&
           (text.size() == kRwxMarker.size() || text[kRwxMarker.size()] == '\r' ||
            text[kRwxMarker.size()] == '\n');
  }
  if (extension == ".obj") return HeaderLine(text, kObjMarker, "#");
  if (extension == ".ply") return HeaderLine(text, kPlyMarker, "pfc");  // ply, format, comment
  if (extension == ".stl") {
    return bytes.size() >= 84 && text.substr(0, kStlMarker.size()) == kStlMarker;
  }
  if (extension == ".glb" || extension == ".gltf") {
    // The export writes its JSON without spaces; the asset comes first.
    const std::string wanted =
        "{\"asset\":{\"version\":\"2.0\",\"generator\":\"" + std::string(kGltfGenerator) + "\"}";
    const std::size_t json = extension == ".glb" ? 20 : 0;
    return text.size() >= json + wanted.size() && text.substr(json, wanted.size()) == wanted;
  }
  return false;
}

}  // namespace convert
