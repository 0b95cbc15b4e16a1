// The sizes a glTF file declares for its buffers, buffer views and accessors, checked against
// the bytes the file holds before a reader allocates for them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace convert {

// A glTF binary (".glb") or its JSON text (".gltf"), its buffer files found in folder ("" for
// the working folder). True when every size fits, or when the file is not one this can read
// (the reader then says why); false with a reason otherwise.
bool GltfCountsFit(std::span<const std::uint8_t> bytes, const std::string& folder,
                   std::string& reason);

}  // namespace convert
