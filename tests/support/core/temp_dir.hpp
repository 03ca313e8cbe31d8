#pragma once

#include <filesystem>
#include <string>

namespace zvr::test {

// A temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // A place inside the folder.
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The whole file, byte for byte; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
// Replaces the file with these bytes, making its folders first; a failed write fails the test.
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace zvr::test
