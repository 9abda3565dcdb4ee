// Tab panels whose pages are filled when first shown or first needed, so a program starts with one page built.
#pragma once

#include <span>
#include <vector>

namespace tk {

struct TabPage {
  const char* title;
  void (*build)();  // creates the page's controls
};

class LazyTabs {
 public:
  // The pages and `filled` (run after a page's controls are built) must outlive the object.
  LazyTabs(std::span<const TabPage> pages, void (*filled)(int tab)) : pages_(pages), filled_(filled) {}
  // Adds one empty tab per page to the panel; the panel fills a page before it first shows it.
  void AddTabs(int panel);
  // Fills the page once; nothing when it is filled already or the panel is gone.
  void Fill(int tab);

 private:
  std::span<const TabPage> pages_;
  void (*filled_)(int tab);
  int panel_ = -1;
  std::vector<bool> done_;
};

}  // namespace tk
