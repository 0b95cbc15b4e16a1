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

// A hand's press: held as long as given, after the pointer has come to rest.
Pace Hand(int held_ms) {
  return {.rest = 60, .hold = held_ms, .after = 150};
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
  const std::string add = Page(1) + Tool(4) + ClickPoint(1, Hand(100)) + ClickPoint(2, Hand(300)) +
                          ClickPoint(3, Hand(60)) + Left(1, 80, Hand(150));  // colour 40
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

// A deletion on page 2 (tool 1 or 2) undone gives the model back; undone again after the other
// deletion tool was chosen (which deletes nothing by itself), it is made again.
void ExpectUndoneAndRedone(const std::string& deletion, int other_tool, const Bytes& redone) {
  const VekSession once =
      RunVek(ModelBytes(kPoints, kTwoTriangles), deletion + Tool(3) + QuitFromPanel());
  ASSERT_EQ(once.result.exit_code, 0) << once.result.err;
  EXPECT_EQ(once.saved, ModelBytes(kPoints, kTwoTriangles));
  ExpectExportConsistent(once);
  const VekSession twice =
      RunVek(ModelBytes(kPoints, kTwoTriangles),
             deletion + Tool(3) + Tool(other_tool) + Tool(3) + QuitFromPanel());
  ASSERT_EQ(twice.result.exit_code, 0) << twice.result.err;
  EXPECT_EQ(twice.saved, redone);
  ExpectExportConsistent(twice);
}

TEST(UndoSession, PutsTheDeletedTriangleBackAtItsPlace) {
  ExpectUndoneAndRedone(Page(2) + Tool(2) + Left(kInTriangle1X, kInTriangle1Y, Hand(150)), 1,
                        ModelBytes(kPoints, {{2, 4, 5, 41}}));
}

TEST(UndoSession, PutsTheDeletedPointBackAtItsPlaceWithTheCornersAsTheyWere) {
  // Point 3 is in no triangle; deleting it renumbers points 4 and 5 in both triangles.
  ExpectUndoneAndRedone(Page(2) + Tool(1) + ClickPoint(3, Hand(200)), 2,
                        ModelBytes({{20, 30, 40}, {70, 30, 40}, {45, 60, 10}, {30, 70, 60}},
                                   {{1, 2, 3, 40}, {2, 3, 4, 41}}));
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
