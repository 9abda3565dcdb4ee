/*
 * Turns clipboard text into one written number per line and fills a list view with the result.
 * PasteColumnFromClipboard uses the SplitColumnText overload with decimals; both overloads share
 * the SplitColumn template and differ only in how a value is written. Once text was found, the
 * convert button comes back only if the list holds rows, while the copy button stays disabled.
 */
#include "columnpaste.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "gui.h"
#include "numbertext.h"

namespace tk {

namespace {

template <typename Writer>
ColumnRows SplitColumn(std::string_view text, const Writer& write, CellReader read) {
  ColumnRows r;
  if (text.empty()) return r;
  std::string_view sep = "\n";
  // A single CR LF anywhere decides for the whole text; a lone LF elsewhere then stays inside its
  // line.
  if (text.find("\r\n") != std::string_view::npos) sep = "\r\n";
  else if (text.find('\r') != std::string_view::npos) sep = "\r";
  r.rows.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), sep.back())) + 1);
  // A text that reads as 0 also has a first line that does: the lines alone raise the flag.
  size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    const size_t end = text.find(sep, start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const std::optional<double> cell = read(line.substr(0, line.find('\t')));
    // Infinite and NaN values are treated like refused text: they become 0 and raise noValue
    // below. The row is still added, so rows keep matching the lines.
    const double v = cell && std::isfinite(*cell) ? *cell : 0.0;
    const std::string written = write(v);
    r.rows.emplace_back(written.data(), written.size());  // a tight copy: short texts need no heap
    if (v == 0) r.noValue = true;
    if (first) r.firstLineHasTab = line.find('\t') != std::string_view::npos;
    first = false;
    if (end == std::string_view::npos) break;
    // After a final line end start equals the text size and the loop stops: "1\n2\n" gives two
    // rows, not three.
    start = end + sep.size();
  }
  return r;
}

}  // namespace

ColumnRows SplitColumnText(std::string_view text, int decimals, CellReader read) {
  return SplitColumn(text, [decimals](double v) { return vt::WriteNumber(v, decimals); }, read);
}

ColumnRows SplitColumnText(std::string_view text, CellWriter write, CellReader read) {
  return SplitColumn(text, write, read);
}

int PasteColumnFromClipboard(const ColumnPaste& p) {
  const std::string text = gui::GetClipboardText();
  const int decimals = gui::GetState(p.decimals);
  // An empty clipboard returns before any control is touched, so the old rows stay.
  if (text.empty()) {
    gui::MessageBox(p.caption, p.emptyText);
    return 0;
  }
  gui::DisableControl(p.convertButton, true);
  gui::DisableControl(p.copyButton, true);
  gui::SetText(p.statusLabel, "");
  // The old rows go first, so removing the output column touches no row.
  gui::ClearItems(p.list);
  if (gui::CountColumns(p.list) > 1) gui::RemoveColumn(p.list, 1);

  ColumnRows rows = SplitColumnText(text, decimals);
  GtkWidget* win = gui::WindowWidget(p.window);
  GdkWindow* gdkWin = win ? gtk_widget_get_window(win) : nullptr;
  if (gdkWin) gdk_window_freeze_updates(gdkWin);
  // Noted before the move below hands the rows away.
  const bool pasted = !rows.rows.empty();
  gui::AddItems(p.list, std::move(rows.rows));
  if (gdkWin) gdk_window_thaw_updates(gdkWin);

  if (pasted && rows.firstLineHasTab) gui::MessageBox(p.caption, p.oneColumnText);
  if (rows.noValue) gui::MessageBox(p.caption, p.noValueText);
  if (gui::CountItems(p.list) > 0) {
    gui::AddColumn(p.list, 1, p.outputTitle, p.outputWidth);
    gui::DisableControl(p.convertButton, false);
  }
  return 0;
}

}  // namespace tk
