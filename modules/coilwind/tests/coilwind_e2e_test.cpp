// The real program under the test display: Return on the start values, a wire taken from the table, the wire
// calculation, the close box.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "driver.h"

namespace {

const std::string kMainTitle = "Core Inductor Calculation";

// Centres in the client area.
constexpr int kFieldCentre = 255, kN = 123, kWire = 213, kNmax = 243, kFill = 273;
constexpr int kWireListX = 378;

std::string ReadWhen(unsigned long window, int x, int y, const std::string& want) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((text = e2e::ReadField(window, x, y)) != want && std::chrono::steady_clock::now() < end) e2e::Sleep(50);
  return text;
}

TEST(CoilwindProgram, CalculatesTakesAWireAndComputesTheWinding) {
  e2e::App app;
  ASSERT_TRUE(app.Start(PROGRAM_PATH));
  const unsigned long main = e2e::WaitWindow(kMainTitle);
  ASSERT_NE(main, 0u);

  e2e::Activate(main);
  e2e::Key("Return");
  EXPECT_EQ(ReadWhen(main, kFieldCentre, kN, "690.000"), "690.000");
  EXPECT_EQ(e2e::ReadField(main, kFieldCentre, kNmax), "785.123966");
  EXPECT_EQ(e2e::ReadField(main, kFieldCentre, kFill), "87.884");

  // The wire table of the installed data: its first row by double click.
  e2e::ClickAt(main, kWireListX, kWire - 2);
  const unsigned long wires = e2e::WaitWindow("Enameled wires / Lackdraht Data");
  ASSERT_NE(wires, 0u);
  e2e::Run({"xdotool", "mousemove", "--window", std::to_string(wires), "60", "100", "click", "--repeat", "2",
            "--delay", "80", "1"});
  ASSERT_TRUE(e2e::WaitWindowGone("Enameled wires / Lackdraht Data"));
  EXPECT_EQ(e2e::ReadField(main, kFieldCentre, kWire), "0.026");

  e2e::ClickAt(main, 315, 309);
  const unsigned long wire = e2e::WaitWindow("Wire Calculation");
  ASSERT_NE(wire, 0u);
  e2e::Activate(wire);
  e2e::Key("Return");
  EXPECT_EQ(ReadWhen(wire, 325, 158, "23.562"), "23.562");
  EXPECT_EQ(e2e::ReadField(wire, 325, 188), "54.8810");
  EXPECT_EQ(e2e::ReadField(wire, 325, 278), "892.241");
  e2e::Close(wire);
  ASSERT_TRUE(e2e::WaitWindowGone("Wire Calculation"));

  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
