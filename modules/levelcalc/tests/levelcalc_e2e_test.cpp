/*
 * Runs the built program as its own process and works it with keys, clicks and the close box. The
 * positions are pixels inside the window and must follow the layout in BuildMainWindow.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "driver.h"

namespace {

// Centres of the main window's fields.
constexpr int kOutput[] = {180, 63};
// Field position plus half its size: 130 + 100 / 2 and 80 + 26 / 2.
constexpr int kDecibel[] = {180, 93};
constexpr int kRatio[] = {444, 93};
constexpr int kPeak[] = {444, 63};
constexpr int kReference[] = {444, 187};
constexpr int kReferencePower[] = {444, 277};
constexpr int kOptionDbW[] = {30, 276};

std::string Read(unsigned long w, const int (&at)[2]) { return e2e::ReadField(w, at[0], at[1]); }
void Set(unsigned long w, const int (&at)[2], const std::string& text) { e2e::SetField(w, at[0], at[1], text); }

TEST(LevelcalcE2E, CalculatesOnReturnAndEndsByTheCloseBox) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long w = e2e::WaitWindow("dB Calculation");
  ASSERT_NE(w, 0u);

  e2e::Activate(w);
  e2e::Key("Return");
  EXPECT_EQ(Read(w, kDecibel), "26.0205999");
  EXPECT_EQ(Read(w, kRatio), "20");
  EXPECT_EQ(Read(w, kOutput), "2");
  EXPECT_EQ(Read(w, kReference), "100m");

  // Power ratio: the peak power of a sine is twice its mean.
  e2e::ClickAt(w, kOptionDbW[0], kOptionDbW[1]);
  // The first calculation filled dB and ratio. Left in place, they would make four given values,
  // which Solve refuses.
  Set(w, kDecibel, "");
  Set(w, kRatio, "");
  Set(w, kReferencePower, "1.0");
  Set(w, kOutput, "2");
  e2e::Key("KP_Enter");
  EXPECT_EQ(Read(w, kDecibel), "3.0102999");
  EXPECT_EQ(Read(w, kPeak), "4");

  e2e::Close(w);
  const int status = app.WaitExit(5000);
  // WEXITSTATUS has a meaning only after a normal exit, so this is asserted first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
