// The real table programs in the run-time tree: start with their data, a read-only installation, a missing file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>

#include "driver.h"
#include "temp_folder.h"

namespace {

int CountTitle(const std::string& title) {
  const auto titles = e2e::WindowTitles();
  return static_cast<int>(std::count(titles.begin(), titles.end(), title));
}

void ExpectCleanExit(e2e::App& app) {
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A copy of one program with a Data folder of its own, made read-only when asked.
class Installation {
 public:
  Installation(const std::string& program, const std::string& dataFile, bool withFile, bool readOnly) {
    exe_ = dir_.path() + "/" + program.substr(program.rfind('/') + 1);
    e2e::Run({"cp", program, exe_});
    mkdir(dir_.data().c_str(), 0755);
    if (withFile) e2e::Run({"cp", program.substr(0, program.rfind('/')) + "/Data/" + dataFile, dir_.data()});
    if (readOnly) e2e::Run({"chmod", "-R", "a-w", dir_.path()});
  }
  const std::string& exe() const { return exe_; }

 private:
  tableprobe::TempFolder dir_;
  std::string exe_;
};

TEST(TablePrograms, ReadOnlyInstallationShowsTableWithoutMessage) {
  Installation inst(STRANDTABLE_PATH, "AWG.csv", true, true);
  e2e::App app;
  ASSERT_TRUE(app.Start(inst.exe(), {}, "/"));
  const unsigned long w = e2e::WaitWindow("Table AWG");
  ASSERT_NE(w, 0u);
  e2e::WaitIdle(w);
  EXPECT_EQ(CountTitle("Table AWG"), 1);  // no message box
  EXPECT_TRUE(e2e::Screenshot(w, "/tmp/ohmix-strandtable.png"));
  e2e::Close(w);
  ExpectCleanExit(app);
}

TEST(TablePrograms, MissingFileIsReportedUnderTheWindowTitle) {
  Installation inst(FOOTPRINTS_PATH, "SMD-Size.csv", false, false);
  e2e::App app;
  ASSERT_TRUE(app.Start(inst.exe(), {}, "/"));
  ASSERT_NE(e2e::WaitWindow("SMD size list"), 0u);
  for (int i = 0; i < 50 && CountTitle("SMD size list") < 2; ++i) e2e::Sleep(100);
  EXPECT_EQ(CountTitle("SMD size list"), 2);  // the window and its message
  e2e::Key("Return");
  for (int i = 0; i < 50 && CountTitle("SMD size list") > 1; ++i) e2e::Sleep(100);
  EXPECT_EQ(CountTitle("SMD size list"), 1);
  e2e::Close(e2e::WaitWindow("SMD size list"));
  ExpectCleanExit(app);
}

}  // namespace
