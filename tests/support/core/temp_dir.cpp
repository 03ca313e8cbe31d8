/*
 * Makes a folder under the system temp directory and removes it with all its contents when the
 * TempDir goes. Also provides helpers that read or write a whole file, where a write failure fails
 * the test instead of throwing.
 */
#include "support/core/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/glib/owned.hpp"

namespace zvr::test {

TempDir::TempDir() {
  ErrorSlot error;
  const OwnedChars path(g_dir_make_tmp("zvr-test-XXXXXX", error.Out()));
  // Without a folder there is no object: the constructor throws with GLib's message.
  if (!path) throw std::runtime_error(error.Message());
  path_ = path.get();
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Errors are ignored so that the destructor never throws.
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // ASSERT in a void function returns from it, so nothing is written after a failure.
  ASSERT_FALSE(error) << file.parent_path() << ": " << error.message();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  // Checked after close, so a failed final flush also fails the test.
  ASSERT_TRUE(out) << "cannot write " << file;
}

}  // namespace zvr::test
