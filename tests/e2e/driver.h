// End-to-end driver: starts a real program of the suite under the test display and works it like a user, with
// xdotool, wmctrl and xclip. Every command runs from an argument vector, never through a shell.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e {

// A started program; the destructor kills and reaps it when it still runs. What the program and the programs it
// starts write to standard error is passed on to the test's standard error; a GTK or GLib critical or warning in it
// fails the running test.
class App {
 public:
  App() = default;
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  bool Start(const std::string& exe, const std::vector<std::string>& args = {}, const std::string& cwd = "");
  // Starts the program in a process view of its own: a PID namespace with its own /proc, so that `ps` in it sees
  // only the program and the processes it starts. A small init of the driver is the namespace's first process: it
  // reaps every process there and keeps the namespace, and so any process the program leaves behind, until Kill()
  // or the end of the App. False when it cannot be started (ProcessViewProblem() says why).
  bool StartIsolated(const std::string& exe, const std::vector<std::string>& args = {}, const std::string& cwd = "");
  // The started process: the program, or for a process view the process that holds the namespace; -1 once ended.
  pid_t pid() const { return pid_; }
  bool Running();                 // the program has not yet ended (reaps an ended program)
  int WaitExit(int timeoutMs);    // the program's wait status, or -1 on timeout
  void Kill();                    // SIGKILL and reap; a process view ends with every process in it
  // Passes on what was written to standard error since the last check; fails the test on a critical or warning.
  void CheckLog();

  // Whether the window belongs to the program or a process it started (by the window's _NET_WM_PID).
  bool Owns(unsigned long window);
  // The managed windows with exactly this title that belong to this program or a process it started, as listed
  // now.
  std::vector<unsigned long> Windows(const std::string& title);
  // Like e2e::WaitWindow, for a window of Windows(title) only.
  unsigned long WaitWindow(const std::string& title, int timeoutMs = 30000);

 private:
  bool Spawn(const std::vector<std::string>& argv, const std::string& cwd, bool isolated);
  pid_t pid_ = -1;
  int status_ = -1;
  int log_ = -1;         // reads the file the program's standard error goes to
  std::string partial_;  // an unfinished last line
  bool isolated_ = false;
  // Process view: the init's report of the program's wait status, and the hold whose closing ends the namespace.
  int report_ = -1;
  int hold_ = -1;
  bool ended_ = false;  // the program's status came
};

// Empty when programs can be started in a process view of their own on this machine (App::StartIsolated), else
// why not. Tried once.
std::string ProcessViewProblem();

// Runs a command and returns its standard output ("" when it fails).
std::string Run(const std::vector<std::string>& argv, int* exitStatus = nullptr);

// X window id of the managed window with exactly this title as listed now, without waiting; 0 when none.
unsigned long FindWindow(const std::string& title);
// X window id of the managed window with exactly this title, waiting up to timeoutMs until it is ready
// (WaitReady); 0 when none appears.
unsigned long WaitWindow(const std::string& title, int timeoutMs = 30000);
bool WaitWindowGone(const std::string& title, int timeoutMs = 10000);
// Waits until the window is no longer listed (it ended, or the window manager let it go); false on timeout.
bool WaitWindowGone(unsigned long window, int timeoutMs = 10000);
// Titles of all managed windows (the window manager's client list; a window without a name has the title "").
// A window that ends while it is listed is left out.
std::vector<std::string> WindowTitles();

// Waits until the window is shown and its program handles events: the window is viewable and the program has
// answered a ping sent behind every input already given to it (GTK answers _NET_WM_PING only after it has
// dispatched the X events before it). False on timeout or when the window is gone.
bool WaitReady(unsigned long window, int timeoutMs = 10000);
// Waits until the program of the window has handled every input sent so far (the ping alone).
bool WaitIdle(unsigned long window, int timeoutMs = 10000);
// The window that has the input focus (the window manager's active window), 0 when none.
unsigned long ActiveWindow();

void Activate(unsigned long window);
// Clicks at x, y of the window's client area.
void ClickAt(unsigned long window, int x, int y, int button = 1);
// Keys go to the focused window: xdotool key names such as "Return", "ctrl+a", "Escape".
void Key(const std::string& keys);
void Type(const std::string& text);
// Clicks into the field at x, y, replaces its text by `text`.
void SetField(unsigned long window, int x, int y, const std::string& text);
// Clicks into the field at x, y and returns its text through select-all, copy and the clipboard.
std::string ReadField(unsigned long window, int x, int y);
// Asks the window manager to close the window (like its close box).
void Close(unsigned long window);
// Writes a PNG screenshot of the window.
bool Screenshot(unsigned long window, const std::string& path);
// The RGB bytes of a rectangle of the window's client area as the X server shows it now, row by row; "" when the
// window is gone or the rectangle lies outside it.
std::string Pixels(unsigned long window, int x, int y, int width, int height);
void Sleep(int ms);

}  // namespace e2e
