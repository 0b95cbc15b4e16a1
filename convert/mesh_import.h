// A mesh file's bytes to a model: the counts its header declares checked, the file read (the
// RenderWare reader of our own, or Assimp for every other format), turned upright and brought
// within the model's limits. Assimp's part runs in a child process with limits, since a hostile
// file can make it take any amount of memory or time, or crash.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "convert/limited_child.h"
#include "convert/mesh_to_model.h"
#include "model/model.h"

namespace convert {

enum class UpAxis { kAsTheFileSays, kY, kZ };

struct ImportOptions {
  std::string extension;  // the file's, lower case with its dot: ".obj"
  std::string folder;     // where the files it names are looked for; "" for the working folder
  UpAxis up = UpAxis::kAsTheFileSays;
  int most_triangles = 0;  // 0: the default, as MeshToModel takes it
};

struct ImportOutcome {
  bool read = false;
  bool no_triangles = false;  // read, but nothing drawable came of it
  std::string reason;         // when not read
  model::Model model;
  ImportSummary summary;
  std::vector<std::string> notes;  // what the user should know: files the mesh names but lacks
};

// The defaults: a gigabyte plus eight times the file's size, a minute plus a second for each
// megabyte of it.
ChildLimits DefaultReaderLimits(std::size_t file_size);

// The whole conversion in this process (the fuzz target's way in, and the RenderWare path).
ImportOutcome ImportMesh(std::span<const std::uint8_t> bytes, const ImportOptions& options);

// The same in a child process under the limits. A child that does not answer gives an outcome
// whose reason is the words of its end ("too large", "took too long", "the reader failed").
ImportOutcome ImportMeshInChild(std::span<const std::uint8_t> bytes, const ImportOptions& options,
                                const ChildLimits& limits, long* peak_kilobytes = nullptr);

}  // namespace convert
