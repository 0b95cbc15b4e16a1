// Several programs of the suite in one folder at once, each meeting driven in a fixed order: a
// program's answer is given only once the other waits at its question. A model open twice is
// said, a save asks before it replaces another's, saves at once never mix their files, stopped
// sessions keep their own recovery files, a stale lock is taken silently, a new model's name is
// reserved when typed, picture names never cross between two new models, and vekconv does not
// write a model that vek has open.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/dialogue.h"
#include "tests/support/model_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/session_script.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Dialogue;
using testsupport::ReadText;
using testsupport::RunResult;
using testsupport::WriteText;

const std::string kBox = testsupport::kBoxModelText;
const std::string kEmptyModel("\x00\x00\x0d\x0a", 4);
const std::string kNoPictures = "\r\n\r\n\r\n\r\n";
const std::string kFirstPrompt = "Enter the base file name, i.e. without the '.VEK' extension: ";
const std::string kNewNamePrompt = "Please enter a new base file name less than 7 characters long:";
const std::string kPicturePrompt = "without the .GIF ending, or else press enter: ";
const std::string kSavePrompt =
    "Enter the output base file name, i.e. without the 's.VEK' extension: ";

// A modeller headless in dir whose session, once the model is open, goes straight to the quit
// path and so waits at the save question; its picgrab takes the square at once.
std::unique_ptr<Dialogue> Vek(const fs::path& dir, const std::string& who) {
  WriteText(dir / (who + ".txt"), testsupport::QuitKey());
  WriteText(dir / "picgrab.txt", testsupport::kPicgrabSquare);
  return std::make_unique<Dialogue>(VEK_PROGRAM, dir,
                                    std::vector<std::pair<std::string, std::string>>{
                                        {"VEK_VIDEO", "headless"},
                                        {"VEK_CONSOLE", "terminal"},
                                        {"VEK_SCRIPT", (dir / (who + ".txt")).string()},
                                        {"PICGRAB_SCRIPT", (dir / "picgrab.txt").string()}});
}

RunResult Vekconv(const fs::path& dir, const std::vector<std::string>& args) {
  return testsupport::RunProgram(VEKCONV_PROGRAM, dir, {}, "", args);
}

std::string Pid(const Dialogue& d) {
  return std::to_string(d.pid());
}

std::string LockOf(pid_t pid) {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  return std::to_string(pid) + "\r\n" + host + "\r\n";
}

// A process id no process has now.
pid_t GonePid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

std::string OpenElsewhere(const std::string& file, const Dialogue& other) {
  return "The model " + file + " is open in another vek (process " + Pid(other) + ").";
}

void OpenBox(Dialogue& vek) {
  vek.Send("box\n");
  ASSERT_TRUE(vek.WaitFor(kSavePrompt)) << vek.out() << vek.err();
}

struct Meeting {
  std::string name;
  std::function<void(const fs::path& dir)> run;
};

// A model of one point (n, n, n), no triangles, and the Vertex line its export has for it.
std::string OnePoint(int n) {
  return std::string{1, char(n), char(n), char(n), 0};
}
std::string VertexLine(const std::string& model) {
  char text[64];
  const auto real = [](int v) { return (v - 50) / 1000.0; };
  std::snprintf(text, sizeof text, "Vertex %.3f %.3f %.3f", real(model.at(1)), real(model.at(2)),
                real(std::abs(model.at(3) - 99)));
  return text;
}

const std::vector<Meeting> kMeetings = {
    {"SecondOpenIsToldAndNoGoesBack",
     [](const fs::path& dir) {
       auto a = Vek(dir, "a");
       OpenBox(*a);
       EXPECT_TRUE(ReadText(dir / "box.lck").starts_with(LockOf(a->pid())));
       auto b = Vek(dir, "b");
       b->Send("box\n");
       ASSERT_TRUE(b->WaitFor(OpenElsewhere("box.gis", *a) + " Open it anyway (Y/N)?")) << b->out();
       b->Send("n\n");
       ASSERT_TRUE(b->WaitFor(kFirstPrompt)) << b->out();
       EXPECT_EQ(b->Finish().exit_code, 1);
       EXPECT_TRUE(ReadText(dir / "box.lck").starts_with(LockOf(a->pid())));  // a's still
       a->Send("\n");
       EXPECT_EQ(a->Finish().exit_code, 0) << a->err();
       EXPECT_FALSE(fs::exists(dir / "box.lck"));
     }},
    {"TwoSavesAskBeforeTheSecondReplacesTheFirst",
     [](const fs::path& dir) {
       auto a = Vek(dir, "a");
       OpenBox(*a);
       auto b = Vek(dir, "b");
       b->Send("box\n");
       ASSERT_TRUE(b->WaitFor(OpenElsewhere("box.gis", *a) + " Open it anyway (Y/N)?"));
       b->Send("y\n");
       ASSERT_TRUE(b->WaitFor(kSavePrompt)) << b->out();
       a->Send("\n");  // a saves first: nobody wrote the file since a read it
       EXPECT_EQ(a->Finish().exit_code, 0) << a->err();
       EXPECT_EQ(a->out().find("has changed"), std::string::npos) << a->out();
       b->Send("\n");
       ASSERT_TRUE(b->WaitFor("box.gis has changed since it was opened. Replace it (Y/N)?"))
           << b->out();
       b->Send("y\n");
       EXPECT_EQ(b->Finish().exit_code, 0) << b->err();
       EXPECT_EQ(ReadText(dir / "box.gis"), kBox);
       EXPECT_FALSE(fs::exists(dir / "box.lck"));  // a's lock, given back at its end
     }},
    {"EightSavesAtOnceNeverMixTheirFiles",
     [](const fs::path& dir) {
       for (int round = 0; round < 3; ++round) {
         std::vector<std::unique_ptr<Dialogue>> veks;
         for (int k = 1; k <= 8; ++k) {
           const std::string name = "m" + std::to_string(k);
           WriteText(dir / (name + ".gis"), OnePoint(10 * k + round));
           WriteText(dir / (name + ".img"), kNoPictures);
           veks.push_back(Vek(dir, name));
           veks.back()->Send(name + "\n");
         }
         for (auto& v : veks) {
           ASSERT_TRUE(v->WaitFor(kSavePrompt)) << v->out();
           v->Send("box\n");
         }
         for (auto& v : veks) {
           ASSERT_TRUE(v->WaitFor("Replace it (Y/N)?")) << v->out();
         }
         // All eight answer at once: their saves of box meet.
         for (auto& v : veks) v->Send("y\n");
         for (auto& v : veks) EXPECT_EQ(v->Finish().exit_code, 0) << v->err();
         const std::string model = ReadText(dir / "box.gis");
         ASSERT_EQ(model.size(), 5u);
         EXPECT_NE(ReadText(dir / "box.rwx").find(VertexLine(model)), std::string::npos)
             << "round " << round;
       }
     }},
    {"TwoStoppedWindowsEachKeepTheirOwnRecoveryFiles",
     [](const fs::path& dir) {
       auto a = Vek(dir, "a");
       OpenBox(*a);
       auto b = Vek(dir, "b");
       b->Send("box\n");
       ASSERT_TRUE(b->WaitFor("Open it anyway (Y/N)?"));
       b->Send("y\n");
       ASSERT_TRUE(b->WaitFor(kSavePrompt));
       a->Signal(SIGTERM);
       const RunResult ra = a->Finish();
       EXPECT_EQ(ra.exit_code, 128 + SIGTERM);
       EXPECT_NE(ra.out.find("The model is kept in box.rec.gis"), std::string::npos) << ra.out;
       b->Signal(SIGTERM);
       const RunResult rb = b->Finish();
       const std::string own = "box.rec." + Pid(*b);
       EXPECT_NE(
           rb.out.find("The model is kept in " + own + ".gis and its export in " + own + ".rwx"),
           std::string::npos)
           << rb.out;
       for (const std::string& f :
            std::vector<std::string>{"box.rec.gis", "box.rec.rwx", own + ".gis", own + ".rwx"}) {
         EXPECT_TRUE(fs::exists(dir / f)) << f;
       }
       // The next start offers each; the one opened is the only one its save removes.
       auto c = Vek(dir, "c");
       c->Send("box\n");
       ASSERT_TRUE(c->WaitFor("A recovery file box.rec.gis exists"));
       ASSERT_TRUE(c->WaitFor("(Y/N/D)?"));
       c->Send("n\n");
       ASSERT_TRUE(c->WaitFor("A recovery file " + own + ".gis exists"));
       ASSERT_TRUE(c->WaitFor("(Y/N/D)?"));
       c->Send("y\n");
       ASSERT_TRUE(c->WaitFor(kSavePrompt)) << c->out();
       c->Send("\n");
       EXPECT_EQ(c->Finish().exit_code, 0) << c->err();
       EXPECT_TRUE(fs::exists(dir / "box.rec.gis"));
       EXPECT_TRUE(fs::exists(dir / "box.rec.rwx"));
       EXPECT_FALSE(fs::exists(dir / (own + ".gis")));
       EXPECT_FALSE(fs::exists(dir / (own + ".rwx")));
     }},
    {"StaleLockIsTakenSilently",
     [](const fs::path& dir) {
       WriteText(dir / "box.lck", LockOf(GonePid()) + "2026-12-25T16:45:06Z\r\n");
       auto a = Vek(dir, "a");
       OpenBox(*a);
       EXPECT_EQ(a->out().find("open in another vek"), std::string::npos) << a->out();
       EXPECT_TRUE(ReadText(dir / "box.lck").starts_with(LockOf(a->pid())));
       a->Send("\n");
       EXPECT_EQ(a->Finish().exit_code, 0) << a->err();
       EXPECT_FALSE(fs::exists(dir / "box.lck"));
     }},
    {"TwoNewModelsOfOneName",
     [](const fs::path& dir) {
       auto a = Vek(dir, "a");
       a->Send("\nnew1\n");
       ASSERT_TRUE(a->WaitFor(kPicturePrompt)) << a->out();
       // Reserved with the name: the empty model is there while a asks for its pictures.
       EXPECT_EQ(ReadText(dir / "new1.gis"), kEmptyModel);
       auto b = Vek(dir, "b");
       b->Send("\nNEW1\n");
       ASSERT_TRUE(b->WaitFor(OpenElsewhere("NEW1.gis", *a) +
                              "\nThe model NEW1.gis exists already. Replace it (Y/N)?"))
           << b->out();
       b->Send("n\n");
       ASSERT_TRUE(b->WaitFor(kNewNamePrompt)) << b->out();
       b->Send("new2\n\n\n\n\n");
       ASSERT_TRUE(b->WaitFor(kSavePrompt)) << b->out();
       a->Send("\n\n\n\n");
       ASSERT_TRUE(a->WaitFor(kSavePrompt)) << a->out();
       // A third says yes at the name: replaced then, and a's save asks before it replaces that.
       auto c = Vek(dir, "c");
       c->Send("\nnew1\n");
       ASSERT_TRUE(c->WaitFor("Replace it (Y/N)?")) << c->out();
       c->Send("y\n\n\n\n\n");
       ASSERT_TRUE(c->WaitFor(kSavePrompt)) << c->out();
       a->Send("\n");
       ASSERT_TRUE(a->WaitFor("new1.gis has changed since it was opened. Replace it (Y/N)?"))
           << a->out();
       a->Send("y\n");
       EXPECT_EQ(a->Finish().exit_code, 0) << a->err();
       c->Send("\n");
       ASSERT_TRUE(c->WaitFor("new1.gis has changed since it was opened. Replace it (Y/N)?"))
           << c->out();
       c->Send("n\n");
       ASSERT_TRUE(c->WaitFor(kSavePrompt)) << c->out();
       c->Send("new3\n");
       EXPECT_EQ(c->Finish().exit_code, 0) << c->err();
       EXPECT_TRUE(fs::exists(dir / "new3.gis"));
       b->Send("\n");
       EXPECT_EQ(b->Finish().exit_code, 0) << b->err();
       // Each saved its own empty model (the save writes no line end after the counts).
       EXPECT_EQ(ReadText(dir / "new1.gis"), std::string(2, '\0'));
       EXPECT_EQ(ReadText(dir / "new2.gis"), std::string(2, '\0'));
       EXPECT_EQ(ReadText(dir / "new2.img"), kNoPictures);
       EXPECT_FALSE(fs::exists(dir / "new1.lck"));
       EXPECT_FALSE(fs::exists(dir / "new2.lck"));
     }},
    {"TwoNewModelsInOneFolderEachGetTheirOwnPictures",
     [](const fs::path& dir) {
       const fs::path data = fs::path(IMPORT_TEST_DATA);
       fs::copy_file(data / "picture.gif", dir / "pa.gif");
       fs::copy_file(data / "sixteen.gif", dir / "pb.gif");
       auto a = Vek(dir, "a");
       auto b = Vek(dir, "b");
       a->Send("\nma\n");
       b->Send("\nmb\n");
       ASSERT_TRUE(a->WaitFor(kPicturePrompt)) << a->out();
       ASSERT_TRUE(b->WaitFor(kPicturePrompt)) << b->out();
       // Both picgrabs run at once.
       a->Send("pa\n");
       b->Send("pb\n");
       ASSERT_TRUE(a->WaitFor(kPicturePrompt)) << a->out();
       ASSERT_TRUE(b->WaitFor(kPicturePrompt)) << b->out();
       a->Send("\n\n\n");
       b->Send("\n\n\n");
       ASSERT_TRUE(a->WaitFor(kSavePrompt)) << a->out();
       ASSERT_TRUE(b->WaitFor(kSavePrompt)) << b->out();
       a->Send("\n");
       b->Send("\n");
       const RunResult ra = a->Finish();
       const RunResult rb = b->Finish();
       EXPECT_EQ(ra.exit_code, 0) << ra.err;
       EXPECT_EQ(rb.exit_code, 0) << rb.err;
       EXPECT_NE(ra.out.find("I was run\nFName:pa.gif\n"), std::string::npos) << ra.out;
       EXPECT_NE(rb.out.find("I was run\nFName:pb.gif\n"), std::string::npos) << rb.out;
       EXPECT_EQ(ReadText(dir / "ma.img"), "\r\npa\r\n\r\n\r\n");
       EXPECT_EQ(ReadText(dir / "mb.img"), "\r\npb\r\n\r\n\r\n");
       EXPECT_EQ(fs::file_size(dir / "pa.gis"), 11282u);
       EXPECT_EQ(fs::file_size(dir / "pb.gis"), 11282u);
       EXPECT_NE(ReadText(dir / "pa.gis"), ReadText(dir / "pb.gis"));
       EXPECT_FALSE(fs::exists(dir / "Temp.TMP"));
     }},
    {"VekconvRefusesAnOpenModelUnlessForced",
     [](const fs::path& dir) {
       WriteText(dir / "box.rwx", "the export of the open model");
       WriteText(dir / "tet.rwx",
                 "ModelBegin\nClumpBegin\nVertex 0 0 0\nVertex 1 0 0\nVertex 0 1 0\n"
                 "Vertex 0 0 1\nTriangle 1 2 3\nTriangle 1 2 4\nTriangle 1 3 4\n"
                 "Triangle 2 3 4\nClumpEnd\nModelEnd\n");
       auto a = Vek(dir, "a");
       OpenBox(*a);
       RunResult r = Vekconv(dir, {"tet.rwx", "box.gis"});
       EXPECT_EQ(r.exit_code, 1);
       EXPECT_EQ(r.err, "vekconv: box.gis is open in vek (process " + Pid(*a) +
                            "): nothing written; --force writes it anyway\n");
       EXPECT_EQ(ReadText(dir / "box.gis"), kBox);
       EXPECT_EQ(ReadText(dir / "box.img"), kNoPictures);
       EXPECT_TRUE(fs::exists(dir / "box.rwx"));
       r = Vekconv(dir, {"--force", "tet.rwx", "box.gis"});
       EXPECT_EQ(r.exit_code, 0) << r.err;
       EXPECT_EQ(ReadText(dir / "box.gis").at(0), 4);  // the four corners
       // The old export went with the old model.
       EXPECT_FALSE(fs::exists(dir / "box.rwx"));
       const std::string converted = ReadText(dir / "box.gis");
       // vek's save then asks before it replaces the conversion; no: another name.
       a->Send("\n");
       ASSERT_TRUE(a->WaitFor("box.gis has changed since it was opened. Replace it (Y/N)?"))
           << a->out();
       a->Send("n\n");
       ASSERT_TRUE(a->WaitFor(kSavePrompt)) << a->out();
       a->Send("mine\n");
       EXPECT_EQ(a->Finish().exit_code, 0) << a->err();
       EXPECT_EQ(ReadText(dir / "box.gis"), converted);
       EXPECT_EQ(ReadText(dir / "mine.gis"), kBox);
       EXPECT_EQ(ReadText(dir / "mine.img"), kNoPictures);
     }},
};

void PrintTo(const Meeting& m, std::ostream* out) {
  *out << m.name;
}

class Meetings : public ::testing::TestWithParam<Meeting> {};

TEST_P(Meetings, EveryMeetingOnOneNameIsSaidAndAsked) {
  const fs::path dir = testsupport::FreshFolder();
  WriteText(dir / "box.gis", kBox);
  WriteText(dir / "box.img", kNoPictures);
  GetParam().run(dir);
}

INSTANTIATE_TEST_SUITE_P(TwoPrograms, Meetings, ::testing::ValuesIn(kMeetings),
                         [](const auto& info) { return info.param.name; });

}  // namespace
