// How the modeller's own exports say what they are, inside the file: the RenderWare script's
// first line, a comment line of OBJ and PLY, the binary STL's header and glTF's asset.generator.
// Only such a file keeps the export's scale when it comes back; every other mesh is fitted.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace convert {

inline constexpr std::string_view kRwxMarker = "# Image Created by VEK";
inline constexpr std::string_view kObjMarker = "# Created by VEK";
inline constexpr std::string_view kPlyMarker = "comment Created by VEK";
inline constexpr std::string_view kStlMarker = "Created by VEK";  // the header's first bytes
inline constexpr std::string_view kGltfGenerator = "VEK";

// Whether the bytes of a file with this extension (lower case, with its dot) carry the mark.
bool WrittenByOwnExport(std::span<const std::uint8_t> bytes, const std::string& extension);

}  // namespace convert
