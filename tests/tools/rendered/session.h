// Scripted sessions of the real modeller for the rendered-view tools: a small model in a folder
// of its own, presses where a user would press on the panel, the rendering and the panes, and
// the saved model file and event log afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/model_bytes.h"
#include "tests/support/run_program.h"

namespace renderedtest {

using Bytes = std::vector<std::uint8_t>;

using testsupport::ModelBytes;

// The five points the sessions work on and where the renderer puts them. At the start view
// (AngleX 0, AngleY 180, AngleZ 0, zoom 1) a point (x, y, z) has the view coordinates
// (x − 49, 49 − y, 50 − z); the small view draws it at (0.6·X + 76, 0.6·Y + 50) and records it
// in the pick cell under the cursor pixel at the same place.
inline const std::vector<std::array<int, 3>> kPoints = {
    {20, 30, 40},  // 1: view (−29, 19, 10): small (58.6, 61.4)
    {70, 30, 40},  // 2: view (21, 19, 10): small (88.6, 61.4)
    {45, 80, 40},  // 3: view (−4, −31, 10): small (73.6, 31.4)
    {45, 60, 10},  // 4: view (−4, −11, 40): small (73.6, 43.4)
    {30, 70, 60},  // 5: view (−19, −21, −10): small (64.6, 37.4)
};
// Screen pixels of the points in the small rendering.
inline constexpr std::array<std::array<int, 2>, 6> kSmall = {
    {{0, 0}, {58, 61}, {88, 61}, {73, 31}, {73, 43}, {64, 37}}};

struct Session {
  testsupport::RunResult result;
  std::filesystem::path dir;
  Bytes saved;                     // "tri.gis" after the run
  std::vector<std::string> beeps;  // the event log's tone lines, in order
  std::string log;
};

// Runs vek on the model saved as "tri.gis" with the script; the save prompt at quit is answered
// with an empty line, so the model is written back under its own name.
Session RunVek(const Bytes& model, const std::string& script);
// The sample model in demo mode.
Session RunDemo(const std::string& script);

// Script pieces. A panel press (50 polls) is longer than a pass of the main loop or of a tool
// loop, so two button tests in a row see it.
std::string Move(int x, int y);
std::string Panel(int x, int y);
std::string Page(int page);           // the page buttons, cells 7, 8, 9
std::string Tool(int tool);           // tool cells 4 5 6 / 1 2 3
std::string ClickLeft(int x, int y);  // move there first, then the press
std::string ClickRight(int x, int y);
std::string Shot(const std::string& name);
std::string Type(const std::string& keys);
// The quit tool (page 3, tool 6) from inside any tool loop that polls the panel.
std::string QuitFromPanel();

std::size_t Count(const std::vector<std::string>& lines, const std::string& what);

}  // namespace renderedtest
