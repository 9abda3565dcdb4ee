// Switches the whole process to a German locale (decimal comma) for the lifetime of the guard.
#pragma once

#include <clocale>
#include <cstring>
#include <string>

class GermanLocale {
 public:
  GermanLocale() {
    const char* old = std::setlocale(LC_ALL, nullptr);
    saved_ = old ? old : "C";
    // The environment's locale first (the suite runs once under LC_ALL=de_DE.UTF-8), then German by name.
    for (const char* name : {"", "de_DE.UTF-8", "de_DE.utf8"}) {
      if (std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
        active_ = true;
        return;
      }
    }
    std::setlocale(LC_ALL, saved_.c_str());
  }
  ~GermanLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  bool active() const { return active_; }

 private:
  std::string saved_;
  bool active_ = false;
};
