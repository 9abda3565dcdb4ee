// Test helper: a fresh folder under /tmp with a "Data" folder for table files, removed with its contents.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tableprobe {

class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/ohmix-tables-XXXXXX";
    if (mkdtemp(name)) path_ = name;
  }
  ~TempFolder() {
    std::error_code ec;
    // Read-only folders a test left behind must become writable before their files can go.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (!it->is_symlink(ec))  // a link's target is not ours
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string data() const { return path_ + "/Data"; }
  // Writes <folder>/Data/<file>, creating the Data folder.
  void WriteData(const std::string& file, const std::string& bytes) const {
    std::filesystem::create_directories(data());
    std::ofstream(data() + "/" + file, std::ios::binary) << bytes;
  }

 private:
  std::string path_;
};

}  // namespace tableprobe
