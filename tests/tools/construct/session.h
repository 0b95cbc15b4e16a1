// Scripted sessions of the real modeller for the construction tools: a model in a folder of its
// own, a script of presses where a user would press, the quit key, and the saved model file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/model_bytes.h"
#include "tests/support/png_read.h"
#include "tests/support/run_program.h"

namespace constructtest {

using Bytes = std::vector<std::uint8_t>;

// The model "box" the sessions start from: (0,0,0), (99,99,99), (10,20,30) and triangle 1 2 3
// in colour 40.
extern const Bytes kBox;

struct Session {
  testsupport::RunResult result;
  std::filesystem::path dir;
  Bytes saved;      // "box.gis" after the run
  std::string log;  // the event log
};

// Runs vek on the model saved as "box.gis" with the script; the save prompt at quit is answered
// with an empty line, so the model is written back under its own name.
Session RunVek(const Bytes& model, const std::string& script);

using testsupport::ModelBytes;
// n copies of the point (10, 20, 30) and m of the triangle 1 2 3 in colour 40.
Bytes FilledModel(int n, int m);

// Script pieces. A panel press is longer than a main-loop pass; a pane press is held over
// several passes, which point entry and the three-press tools both take once.
std::string Panel(int x, int y);
std::string Page1Tool(int tool);  // page 1, then the tool's cell
std::string Undo();               // page 2, tool 3
std::string Left(int x, int y);
std::string Right(int x, int y);
std::string Pick(int x, int y);  // the colour press
std::string Type(const std::string& keys);
std::string Quit();

// The screen pixel of the palette strip for index 40: left strip, rows 80–81.
inline constexpr int kStrip40X = 2, kStrip40Y = 80;

using testsupport::Count;

}  // namespace constructtest
