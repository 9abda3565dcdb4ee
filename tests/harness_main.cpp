// Main of the GUI test programs: opens the display and answers dialogs by script.
#include <gtest/gtest.h>

#include <cstdio>

#include "harness.h"

namespace {
class DialogScript : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    testkit::Dialogs().Clear();
    gui::FlushEvents();
  }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!gui::Init(&argc, &argv)) {
    std::fprintf(stderr, "No display: GUI tests need DISPLAY (./test starts Xvfb).\n");
    return 1;
  }
  if (testkit::WindowManagerRequired() && !testkit::WindowManagerRunning()) {
    std::fprintf(stderr, "needs a running window manager (./test starts openbox)\n");
    return 1;
  }
  testkit::UseScriptedDialogs();
  ::testing::UnitTest::GetInstance()->listeners().Append(new DialogScript);
  return RUN_ALL_TESTS();
}
