#include "support/core/temp_dir.hpp"

#include <filesystem>
#include <stdexcept>

#include "core/glib/owned.hpp"

namespace zvr::test {

TempDir::TempDir() {
  ErrorSlot error;
  const OwnedChars path(g_dir_make_tmp("zvr-test-XXXXXX", error.Out()));
  if (!path) throw std::runtime_error(error.Message());
  path_ = path.get();
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace zvr::test
