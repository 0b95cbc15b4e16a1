// The hand-over file between the modeller and picgrab: what vek writes is what picgrab reads,
// whatever line ends an editor left in it.
#include "import/handoff_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

TEST(HandoffFile, TwoLinesWithAnyLineEnds) {
  const import::Handoff want{"face.gis", "face.gif"};
  EXPECT_EQ(import::HandoffBytes(want), Bytes("face.gis\r\nface.gif\r\n"));
  for (const std::string text : {"face.gis\r\nface.gif\r\n", "face.gis\nface.gif\n",
                                 "face.gis\rface.gif\r", "face.gis\nface.gif",
                                 "face.gis\r\n"
                                 "face.gif\r\nmore\r\n"}) {
    EXPECT_EQ(import::ReadHandoff(Bytes(text)), want) << testing::PrintToString(text);
  }
  EXPECT_EQ(import::ReadHandoff(Bytes("only.gis\n")), (import::Handoff{"only.gis", ""}));
  // A name is kept to 255 characters, as a line of the run time's text file was.
  const std::string long_name(300, 'n');
  EXPECT_EQ(import::ReadHandoff(Bytes(long_name + "\n" + long_name)),
            (import::Handoff{long_name.substr(0, 255), long_name.substr(0, 255)}));
}

}  // namespace
