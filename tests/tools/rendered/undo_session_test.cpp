// The undo tool in the real modeller after each kind of change, with a hand's timing (presses
// held 60 to 300 ms): it takes back exactly the last change, undo after undo gives it again,
// choosing a tool that adds nothing leaves it alone, and the saved model and its export never
// name a point the model does not have.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/model_bytes.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"
#include "tests/tools/rendered/five_points.h"

namespace renderedtest {
namespace {

using namespace testsupport;

const std::vector<std::array<int, 4>> kOneTriangle = {{1, 2, 4, 40}};
const std::vector<std::array<int, 4>> kTwoTriangles = {{1, 2, 4, 40}, {2, 4, 5, 41}};

// A press held as long as a hand holds it, after the pointer has come to rest.
std::string HandClick(int x, int y, int held_ms) {
  return Left(x, y, {.rest = 60, .hold = held_ms, .after = 150});
}
std::string HandClickPoint(int p, int held_ms) {
  return HandClick(kSmall[static_cast<std::size_t>(p)][0], kSmall[static_cast<std::size_t>(p)][1],
                   held_ms);
}
std::string UndoTool() {
  return Page(2) + Tool(3);
}
// Inside triangle 1 of kTwoTriangles on the large rendering (see the delete-triangle sessions).
constexpr int kInTriangle1X = 97, kInTriangle1Y = 105;

// Every triangle of the export names a vertex the export has.
void ExpectExportConsistent(const VekSession& s) {
  const std::string rwx = testsupport::ReadText(s.dir / "box.rwx");
  std::istringstream lines(rwx);
  int vertices = 0;
  int triangles = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "Vertex") ++vertices;
    if (word != "Triangle") continue;
    ++triangles;
    for (int i = 0; i < 3; ++i) {
      int corner = 0;
      words >> corner;
      EXPECT_GE(corner, 1) << line;
      EXPECT_LE(corner, vertices) << line;
    }
  }
  EXPECT_EQ(vertices, s.saved.empty() ? 0 : s.saved[0]);
  EXPECT_EQ(triangles, 2 * (s.saved.size() > 3u * vertices + 1 ? s.saved[3u * vertices + 1] : 0));
}

TEST(UndoSession, TakesBackTheTriangleAddedEvenAfterThePointToolWasChosen) {
  const std::string add = Page(1) + Tool(4) + HandClickPoint(1, 100) + HandClickPoint(2, 300) +
                          HandClickPoint(3, 60) + HandClick(1, 80, 150);  // colour 40
  struct Case {
    std::string name;
    std::string undos;
    std::vector<std::array<int, 4>> triangles;
  };
  const std::vector<Case> cases = {
      {"once", UndoTool(), kOneTriangle},
      {"twice", UndoTool() + Tool(1) + Tool(3), {{1, 2, 4, 40}, {1, 2, 3, 40}}},
  };
  for (const Case& c : cases) {
    // Choosing the point tool only to look at the counts adds nothing.
    const VekSession s = RunVek(ModelBytes(kPoints, kOneTriangle),
                                add + Tool(1) + Wait(200) + c.undos + QuitFromPanel());
    ASSERT_EQ(s.result.exit_code, 0) << c.name << s.result.err;
    EXPECT_EQ(s.saved, ModelBytes(kPoints, c.triangles)) << c.name;
    ExpectExportConsistent(s);
  }
}

TEST(UndoSession, PutsTheDeletedTriangleBackAtItsPlace) {
  const std::string del = Page(2) + Tool(2) + HandClick(kInTriangle1X, kInTriangle1Y, 150);
  const VekSession once =
      RunVek(ModelBytes(kPoints, kTwoTriangles), del + Tool(3) + QuitFromPanel());
  ASSERT_EQ(once.result.exit_code, 0) << once.result.err;
  EXPECT_EQ(once.saved, ModelBytes(kPoints, kTwoTriangles));
  ExpectExportConsistent(once);
  // Undo after undo deletes it again.
  const VekSession twice = RunVek(ModelBytes(kPoints, kTwoTriangles),
                                  del + Tool(3) + Tool(1) + Tool(3) + QuitFromPanel());
  ASSERT_EQ(twice.result.exit_code, 0) << twice.result.err;
  EXPECT_EQ(twice.saved, ModelBytes(kPoints, {{2, 4, 5, 41}}));
  ExpectExportConsistent(twice);
}

TEST(UndoSession, PutsTheDeletedPointBackAtItsPlaceWithTheCornersAsTheyWere) {
  // Point 3 is in no triangle; deleting it renumbers points 4 and 5 in both triangles.
  const std::string del = Page(2) + Tool(1) + HandClickPoint(3, 200);
  const VekSession once =
      RunVek(ModelBytes(kPoints, kTwoTriangles), del + Tool(3) + QuitFromPanel());
  ASSERT_EQ(once.result.exit_code, 0) << once.result.err;
  EXPECT_EQ(once.saved, ModelBytes(kPoints, kTwoTriangles));
  ExpectExportConsistent(once);
  const VekSession twice = RunVek(ModelBytes(kPoints, kTwoTriangles),
                                  del + Tool(3) + Tool(2) + Tool(3) + QuitFromPanel());
  ASSERT_EQ(twice.result.exit_code, 0) << twice.result.err;
  EXPECT_EQ(twice.saved, ModelBytes({{20, 30, 40}, {70, 30, 40}, {45, 60, 10}, {30, 70, 60}},
                                    {{1, 2, 3, 40}, {2, 3, 4, 41}}));
  ExpectExportConsistent(twice);
}

// With nothing changed yet the undo tool changes nothing.
TEST(UndoSession, NothingToTakeBackAtTheStart) {
  const VekSession s = RunVek(ModelBytes(kPoints, kTwoTriangles),
                              Page(1) + Tool(1) + Wait(200) + UndoTool() + QuitFromPanel());
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, ModelBytes(kPoints, kTwoTriangles));
  ExpectExportConsistent(s);
}

}  // namespace
}  // namespace renderedtest
