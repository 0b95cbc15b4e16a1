// The counts a mesh file's header declares, checked against the bytes the file has before any
// reader allocates for them: PLY's elements and, in binary PLY, every list; OFF's vertex and face
// counts; binary STL's triangle count; glTF's buffers, buffer views and accessors.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace convert {

// extension is the file's, lower case with its dot (".ply"); PLY and OFF are also known by their
// first bytes. A glTF's buffers in files of their own are looked for in folder ("" for the
// working folder). True when the counts fit or the format declares none; else false with a
// reason.
bool DeclaredCountsFit(std::span<const std::uint8_t> bytes, const std::string& extension,
                       std::string& reason, const std::string& folder = "");

}  // namespace convert
