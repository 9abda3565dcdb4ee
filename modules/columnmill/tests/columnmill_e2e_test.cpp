// The real program under the test display: a list pasted from the clipboard, converted, copied back, and the table
// tool.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <glib.h>

#include <string>

#include <chrono>

#include "driver.h"

namespace {

// Centres in the client area.
constexpr int kPanelX = 125, kPasteY = 233, kCopyX = 115, kCopyY = 369;
constexpr int kFieldX = 105, kFieldY = 98;

std::string Clipboard() { return e2e::Run({"xclip", "-selection", "clipboard", "-o"}); }

// xclip serves the text as the clipboard in the foreground until the program takes the clipboard over.
void ServeClipboard(e2e::App& clip, const std::string& text) {
  gchar* file = nullptr;
  const int fd = g_file_open_tmp("columnmill-XXXXXX", &file, nullptr);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_TRUE(g_file_set_contents(file, text.c_str(), -1, nullptr));
  ASSERT_TRUE(clip.Start("/usr/bin/xclip", {"-quiet", "-selection", "clipboard", "-i", file}));
  // Served once the clipboard reads back as the text.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Clipboard() != text && std::chrono::steady_clock::now() < end) {
    e2e::Sleep(20);
  }
  unlink(file);
  g_free(file);
}

// The main window of the started program, activated; 0 when it does not appear.
unsigned long StartConverter(e2e::App& app) {
  if (!app.Start(PROGRAM_PATH)) return 0;
  const unsigned long main = e2e::WaitWindow("Clipboard list converter");
  if (main != 0) e2e::Activate(main);
  return main;
}

// Closes the converter; the program ends with status 0.
void CloseAndExpectCleanExit(e2e::App& app, unsigned long main) {
  e2e::Close(main);
  const int status = app.WaitExit(5000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ColumnmillProgram, PastesConvertsAndCopies) {
  e2e::App clip;
  ServeClipboard(clip, "1,5\n2,25\n");
  e2e::App app;
  const unsigned long main = StartConverter(app);
  ASSERT_NE(main, 0u);
  e2e::ClickAt(main, kPanelX, kPasteY);
  e2e::SetField(main, kFieldX, kFieldY, "2k");
  e2e::Key("Return");
  e2e::ClickAt(main, kCopyX, kCopyY);
  EXPECT_EQ(Clipboard(), "2001,500000000\n2002,250000000\n");

  CloseAndExpectCleanExit(app, main);
}

// Waits up to ms milliseconds until `done` holds.
template <class Done>
bool WaitFor(Done done, int ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    e2e::Sleep(20);
  }
  return true;
}

// Waits up to 10 s for the clipboard to hold `text`.
bool WaitClipboard(const std::string& text) {
  for (int i = 0; i < 100 && Clipboard() != text; ++i) e2e::Sleep(100);
  return Clipboard() == text;
}

// Rows 1 to 3 of list 16 selected; a right click as short as a touchpad tap on row 2 opens the row menu and keeps
// the selection, so "Remove selected lines" removes all three.
TEST(ColumnmillProgram, QuickRightClickOnASelectedRowRemovesTheWholeSelection) {
  e2e::App clip;
  ServeClipboard(clip, "10\n20\n30\n40\n50\n");
  e2e::App app;
  const unsigned long main = StartConverter(app);
  ASSERT_NE(main, 0u);
  e2e::ClickAt(main, kPanelX, kPasteY);
  const std::string converted = "11.000000000\n21.000000000\n31.000000000\n41.000000000\n51.000000000\n";
  for (int i = 0; i < 10 && Clipboard() != converted; ++i) {
    e2e::Key("Return");  // converts with a = 1
    e2e::ClickAt(main, kCopyX, kCopyY);
    WaitClipboard(converted);
  }
  ASSERT_EQ(Clipboard(), converted);

  constexpr int kRowX = 300, kRow1Y = 126, kRowHeight = 25;  // rows of list 16 in the client area
  const std::string id = std::to_string(main);
  e2e::ClickAt(main, kRowX, kRow1Y);
  e2e::Run({"xdotool", "keydown", "shift", "mousemove", "--window", id, std::to_string(kRowX),
            std::to_string(kRow1Y + 2 * kRowHeight), "click", "1", "keyup", "shift"});
  e2e::ClickAt(main, kRowX, kRow1Y + kRowHeight, 3);  // press and release back to back
  e2e::Key("Down");                                    // "Modify list ..." is disabled: "Remove selected lines"
  e2e::Key("Return");
  e2e::ClickAt(main, kCopyX, kCopyY);
  EXPECT_TRUE(WaitClipboard("41.000000000\n51.000000000\n")) << Clipboard();

  CloseAndExpectCleanExit(app, main);
}

// The table tool: a table imported from the clipboard, its third column dragged to the front and copied by the
// menu of its header.
TEST(ColumnmillProgram, TableToolCopiesTheDraggedColumn) {
  e2e::App clip;
  ServeClipboard(clip, "a\tb\tc\n1\t2\t3\n");
  e2e::App app;
  const unsigned long main = StartConverter(app);
  ASSERT_NE(main, 0u);
  e2e::ClickAt(main, 120, 67);  // the type combo: its last item is the table tool
  for (int i = 0; i < 7; ++i) e2e::Key("Down");
  e2e::Key("Return");
  e2e::ClickAt(main, 390, 67);  // "Open table converter ..."
  const unsigned long table = e2e::WaitWindow("Table column&line tool");
  ASSERT_NE(table, 0u);
  e2e::Activate(table);
  e2e::ClickAt(table, 55, 18);  // Import

  // The first row's cells, 80 pixels apart (inside the grid lines). The import is shown once they show three
  // different letters; the program answers the driver's ping already while it waits for the clipboard.
  const auto cell = [&](int column) { return e2e::Pixels(table, 8 + 80 * column, 66, 70, 20); };
  ASSERT_TRUE(WaitFor([&] {
    const std::string a = cell(0), b = cell(1), c = cell(2);
    return !a.empty() && a != b && b != c && a != c;
  })) << "the imported table is not shown";
  const std::string first = cell(0), third = cell(2);

  // The third column's header dragged to the front; under load GTK may not start the drag, which then leaves the
  // columns as they were and is done again.
  const std::string id = std::to_string(table);
  for (int attempt = 1; cell(0) != third; ++attempt) {
    ASSERT_TRUE(cell(0) == first) << "the drag moved another column to the front";
    ASSERT_LE(attempt, 3) << "the column drag never happened";
    e2e::Run({"xdotool", "mousemove", "--window", id, "200", "50", "mousedown", "1"});
    for (int x : {180, 150, 110, 70, 30, 10}) {
      e2e::Run({"xdotool", "mousemove", "--window", id, std::to_string(x), "50"});
      e2e::WaitIdle(table);
    }
    e2e::Run({"xdotool", "mouseup", "1"});
    e2e::WaitIdle(table);
    WaitFor([&] { return cell(0) == third; }, 3000);
  }
  e2e::ClickAt(table, 40, 50, 3);  // the header now in front
  e2e::Key("Down");
  e2e::Key("Down");
  e2e::Key("Return");  // "Copy column to clipbrd"
  EXPECT_TRUE(WaitClipboard("c\n3\n")) << Clipboard();

  e2e::Close(table);
  EXPECT_TRUE(e2e::WaitWindowGone("Table column&line tool"));
  CloseAndExpectCleanExit(app, main);
}

// The mouse wheel over a combo box steps through its items and back, and the program writes no warning (the
// started program's standard error fails the test on one).
TEST(ColumnmillProgram, WheelOverAComboBoxStepsItQuietly) {
  e2e::App app;
  const unsigned long main = StartConverter(app);
  ASSERT_NE(main, 0u);
  struct Box { int x, y, w, h; };
  for (const Box& b : {Box{250, 52, 280, 30}, Box{10, 52, 220, 30}}) {  // the operation, the operation type
    SCOPED_TRACE(b.x);
    const int cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    e2e::ClickAt(main, cx, cy, 4);  // up from the first item: nothing to step to
    ASSERT_TRUE(e2e::WaitIdle(main));
    const std::string first = e2e::Pixels(main, b.x, b.y, b.w, b.h);
    e2e::ClickAt(main, cx, cy, 5);
    EXPECT_TRUE(WaitFor([&] { return e2e::Pixels(main, b.x, b.y, b.w, b.h) != first; }));
    e2e::ClickAt(main, cx, cy, 4);
    EXPECT_TRUE(WaitFor([&] { return e2e::Pixels(main, b.x, b.y, b.w, b.h) == first; }));
    app.CheckLog();
  }
  CloseAndExpectCleanExit(app, main);
}

}  // namespace
