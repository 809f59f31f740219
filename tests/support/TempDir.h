#pragma once
// A fresh folder for one test, removed with everything in it when the TempDir goes.
#include <string>
#include <string_view>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of name inside the folder.
  std::string file(std::string_view name) const;
  // Writes (replacing) and reads a file inside the folder, bypassing the runtime.
  std::string write(std::string_view name, std::string_view content) const;
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace testsupport
