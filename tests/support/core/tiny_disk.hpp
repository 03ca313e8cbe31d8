#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace zvr::test {

// A 12 KB file system of its own at a folder, for as long as this lives, so that a full or
// read-only disk is real (root ignores permission bits, so a chmod would prove nothing). Needs
// root; tests skip without it.
class TinyDisk {
 public:
  explicit TinyDisk(const std::filesystem::path& folder) : folder_(folder) {
    std::filesystem::create_directories(folder_);
    if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=12k,mode=0755") != 0) {
      problem_ = std::strerror(errno);
    }
  }
  ~TinyDisk() {
    if (Mounted()) umount2(folder_.c_str(), MNT_DETACH);
  }
  TinyDisk(const TinyDisk&) = delete;
  TinyDisk& operator=(const TinyDisk&) = delete;

  bool Mounted() const { return problem_.empty(); }
  // Why it could not be mounted.
  const std::string& Problem() const { return problem_; }
  const std::filesystem::path& Folder() const { return folder_; }

  // False with errno set when the file system cannot be made read-only.
  bool MakeReadOnly() {
    return mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

  // Writes until the disk says it is full.
  void Fill() {
    const int fd = open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    const int code = errno;
    close(fd);
    ASSERT_EQ(code, ENOSPC);
  }

 private:
  std::filesystem::path folder_;
  std::string problem_;
};

}  // namespace zvr::test
