// Both programs use these two, so the file picgrab reads is the file vek writes.
#include "import/handoff_file.h"

#include "platform/byte_reader.h"

namespace import {

Handoff ReadHandoff(std::span<const std::uint8_t> bytes) {
  platform::ByteReader reader(bytes);
  Handoff h;
  h.view_image_name = reader.ReadLine(255);
  h.gif_name = reader.ReadLine(255);
  return h;
}

std::vector<std::uint8_t> HandoffBytes(const Handoff& handoff) {
  const std::string text = handoff.view_image_name + "\r\n" + handoff.gif_name + "\r\n";
  return {text.begin(), text.end()};
}

}  // namespace import
