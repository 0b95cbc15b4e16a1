// Random hands on the real modeller: sessions from fixed seeds of panel presses, pane presses
// of 5–300 ms, drags, keys and raw moves, on the sample model and on models at and near the
// format's limit of 255 points and 255 triangles. Each save prompt is answered with a name of
// its own, so every model a session saved can be checked afterwards: its counts match its
// length, every triangle corner names one of its points, and it loads and saves back to the
// same bytes. Every session must end normally: exit 0 after the quit path, or 3 when the script
// ran out.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model/model_file.h"
#include "platform/platform.h"
#include "tests/support/headless_machine.h"
#include "tests/support/model_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const std::string kFirstPrompt = "Enter the base file name, i.e. without the '.VEK' extension: ";
const std::string kSavePrompt =
    "Enter the output base file name, i.e. without the 's.VEK' extension: ";

// ---- The hands ---------------------------------------------------------------------------

// The generator's own arithmetic, so that a seed means the same session everywhere.
class Hand {
 public:
  explicit Hand(std::uint32_t seed) : rng_(seed) {}
  int Between(int low, int high) {  // low…high
    return low + static_cast<int>(rng_() % static_cast<std::uint32_t>(high - low + 1));
  }
  bool Chance(int percent) { return Between(1, 100) <= percent; }

 private:
  std::mt19937 rng_;
};

using testsupport::Move;
using testsupport::Wait;

// A point in one of the four view panes (and now and then the edge columns beside them).
void PanePoint(Hand& h, int& x, int& y) {
  const int pane = h.Between(0, 3);
  const int ox[] = {110, 110, 10, 210};
  const int oy[] = {0, 100, 100, 100};
  x = ox[pane] + h.Between(0, 99);
  y = oy[pane] + h.Between(0, 99);
  if (h.Chance(5)) x = h.Chance(50) ? h.Between(0, 9) : h.Between(310, 319);
}

std::string Press(Hand& h, const char* button, int min_ms, int max_ms) {
  return std::string("down ") + button + "\n" + Wait(h.Between(min_ms, max_ms)) + "up " + button +
         "\n";
}

// A press on a panel cell (column 0–2, row 0–2), held as long as a hand holds it.
std::string CellPress(Hand& h, int column, int row) {
  const int x = 210 + 33 * column + h.Between(2, 30);
  const int y = 33 * row + h.Between(2, 30);
  return Move(x, y) + Wait(h.Between(0, 30)) + Press(h, "left", 20, 300) + Wait(h.Between(10, 100));
}

std::string Action(Hand& h) {
  const int kind = h.Between(1, 100);
  int x = 0;
  int y = 0;
  if (kind <= 20) {  // a page, then one of its tools, as a hand picks a tool
    return CellPress(h, h.Between(0, 2), 0) + CellPress(h, h.Between(0, 2), h.Between(1, 2));
  }
  if (kind <= 30) return CellPress(h, h.Between(0, 2), h.Between(0, 2));  // any cell
  if (kind <= 60) {  // a pane press with either button
    PanePoint(h, x, y);
    return Move(x, y) + Wait(h.Between(0, 60)) + Press(h, h.Chance(60) ? "left" : "right", 5, 300) +
           Wait(h.Between(0, 100));
  }
  if (kind <= 68) {  // a drag across the screen
    PanePoint(h, x, y);
    const char* button = h.Chance(70) ? "left" : "right";
    std::string s = Move(x, y) + "down " + button + "\n";
    for (int steps = h.Between(2, 8); steps > 0; --steps) {
      x = std::clamp(x + h.Between(-40, 40), 0, 319);
      y = std::clamp(y + h.Between(-40, 40), 0, 199);
      s += Wait(h.Between(1, 40)) + Move(x, y);
    }
    return s + Wait(h.Between(0, 50)) + "up " + button + "\n" + Wait(h.Between(0, 50));
  }
  if (kind <= 78) {  // a colour from the palette strips
    x = h.Chance(50) ? h.Between(0, 9) : h.Between(310, 319);
    y = h.Between(0, 199);
    return Move(x, y) + Wait(h.Between(0, 30)) + Press(h, "left", 20, 150) +
           Wait(h.Between(10, 60));
  }
  if (kind <= 88) {  // keys: the view and colour keys, now and then the quit key or any other
    static const std::string kKeys = "uiop13456789qwasxcz";
    std::string key(
        1, kKeys[static_cast<std::size_t>(h.Between(0, static_cast<int>(kKeys.size()) - 1))]);
    if (h.Chance(3)) key = "2";
    if (h.Chance(5)) key = std::string(1, static_cast<char>(h.Between(32, 126)));
    if (key == "\\") key = "\\\\";  // a backslash is written doubled
    return Wait(h.Between(0, 50)) + "type " + key + "\n" + Wait(h.Between(20, 150));
  }
  // a raw move anywhere
  return Move(h.Between(0, 319), h.Between(0, 199)) + Wait(h.Between(0, 80));
}

std::string Session(std::uint32_t seed) {
  Hand h(seed);
  // The pointer passes the above pane first, as a user's would, so the front pane is entered.
  std::string script = testsupport::kScriptStart;
  for (int n = h.Between(40, 120); n > 0; --n) script += Action(h);
  // Half of the sessions leave through the quit path: out of any tool loop (right button),
  // then the quit key.
  if (h.Chance(50)) script += "wait 200\n" + Press(h, "right", 100, 100) + "wait 200\ntype 2\n";
  return script;
}

// ---- The start models ----------------------------------------------------------------------

// n points spread over the working volume and m triangles on them.
Bytes Crowded(int n, int m) {
  std::vector<std::array<int, 3>> points;
  for (int i = 0; i < n; ++i) points.push_back({(i * 37) % 100, (i * 53) % 100, (i * 71) % 100});
  std::vector<std::array<int, 4>> triangles;
  for (int j = 0; j < m; ++j) {
    triangles.push_back({j % n + 1, (j * 7 + 1) % n + 1, (j * 13 + 2) % n + 1, 16 + j % 200});
  }
  return testsupport::ModelBytes(points, triangles);
}

Bytes SampleModel() {
  return testsupport::ReadBytes(fs::path(VEK_PROGRAM).parent_path() / "vek.gis");
}

// ---- Running a session ---------------------------------------------------------------------

struct Outcome : testsupport::RunResult {
  std::vector<fs::path> saved;
};

// Runs vek in dir and answers its prompts as they come: the model's name at the first prompt
// (again after the new-model tool), a fresh name at each save prompt.
Outcome RunSession(const fs::path& dir) {
  Outcome o;
  // A prompt waits for its answer when it is the last thing written.
  const auto answer = [&](const std::string& out) -> std::string {
    if (out.ends_with(kFirstPrompt)) return "hand\n";
    if (out.ends_with(kSavePrompt)) {
      const std::string name = "save" + std::to_string(o.saved.size() + 1);
      o.saved.push_back(dir / (name + ".gis"));
      return name + "\n";
    }
    return "";
  };
  static_cast<testsupport::RunResult&>(o) = testsupport::RunProgramAnswering(
      VEK_PROGRAM, dir, {{"VEK_VIDEO", "headless"}, {"VEK_SCRIPT", "session.txt"}}, answer,
      std::chrono::seconds(120));
  return o;
}

// What is wrong with a saved model file, or "" when nothing is.
std::string SavedModelFault(const Bytes& bytes) {
  if (bytes.empty()) return "empty file";
  const std::size_t n = bytes[0];
  if (bytes.size() < 2 + 3 * n) return "ends inside the points";
  const std::size_t m = bytes[1 + 3 * n];
  if (bytes.size() != 2 + 3 * n + 4 * m) {
    return "counts " + std::to_string(n) + "/" + std::to_string(m) + " but " +
           std::to_string(bytes.size()) + " bytes";
  }
  for (std::size_t j = 0; j < m; ++j) {
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t corner = bytes[2 + 3 * n + 4 * j + k];
      if (corner < 1 || corner > n) {
        return "triangle " + std::to_string(j + 1) + " names point " + std::to_string(corner) +
               " of " + std::to_string(n);
      }
    }
  }
  model::Model again;
  model::LoadModel(bytes, again);
  if (model::ModelFileBytes(again) != bytes) return "loads and saves back to other bytes";
  return "";
}

struct Start {
  const char* name;
  Bytes (*model)();
};

class RandomHands : public ::testing::TestWithParam<std::tuple<int, int>> {};

constexpr int kSessionsPerBlock = 25;
constexpr int kBlocks = 4;  // per start model: 3 × 4 × 25 = 300 sessions

TEST_P(RandomHands, EndNormallyAndSaveOnlySoundModels) {
  const Start starts[] = {{"sample", SampleModel},
                          {"250/250", [] { return Crowded(250, 250); }},
                          {"255/255", [] { return Crowded(255, 255); }}};
  const auto [start_index, block] = GetParam();
  const Start& start = starts[start_index];
  const Bytes model = start.model();
  ASSERT_GT(model.size(), 2u);
  testsupport::HeadlessMachine machine;  // for the model reader's palette lookups

  const fs::path base = testsupport::FreshFolder();
  std::vector<fs::path> dirs;
  for (int k = 0; k < kSessionsPerBlock; ++k) {
    const auto seed =
        static_cast<std::uint32_t>(1000 * start_index + kSessionsPerBlock * block + k);
    const fs::path dir = base / ("seed" + std::to_string(seed));
    fs::create_directories(dir);
    testsupport::WriteModel(dir / "hand.gis", model);
    testsupport::WriteText(dir / "session.txt", Session(seed));
    dirs.push_back(dir);
  }

  // Two sessions at a time: the test runner runs other tests beside this one.
  std::vector<Outcome> outcomes(dirs.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 2; ++w) {
    workers.emplace_back([&] {
      for (std::size_t i = next++; i < dirs.size(); i = next++) outcomes[i] = RunSession(dirs[i]);
    });
  }
  for (std::thread& t : workers) t.join();

  int saves = 0;
  for (std::size_t i = 0; i < dirs.size(); ++i) {
    const Outcome& o = outcomes[i];
    SCOPED_TRACE(start.name + std::string(" model, ") + dirs[i].filename().string() +
                 " (session script in " + dirs[i].string() + ")");
    EXPECT_FALSE(o.timed_out);
    EXPECT_TRUE(o.exit_code == 0 || o.exit_code == 3) << "exit " << o.exit_code << "\n" << o.err;
    EXPECT_TRUE(o.exit_code != 3 || o.err == "script ended\n") << o.err;
    for (const fs::path& file : o.saved) {
      ++saves;
      EXPECT_EQ(SavedModelFault(testsupport::ReadBytes(file)), "") << file;
    }
  }
  // The hands do save: the quit path alone saves in about half of the sessions.
  EXPECT_GT(saves, kSessionsPerBlock / 4);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomHands,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, kBlocks)));

}  // namespace
