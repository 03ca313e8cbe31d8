#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

// A 12 KB file system of its own at a folder, so that a full or read-only disk is real (root
// ignores permission bits, so a chmod would prove nothing). Needs root; tests skip without it.
namespace zvr::test {

// Empty text when mounted, else why not.
inline std::string MountTinyDisk(const std::filesystem::path& folder) {
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=12k,mode=0755") == 0) return {};
  return std::strerror(errno);
}

inline void UnmountTinyDisk(const std::filesystem::path& folder) {
  umount2(folder.c_str(), MNT_DETACH);
}

inline bool MakeDiskReadOnly(const std::filesystem::path& folder) {
  return mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Writes until the disk says it is full.
inline void FillDisk(const std::filesystem::path& folder) {
  const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'x');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  const int code = errno;
  close(fd);
  ASSERT_EQ(code, ENOSPC);
}

}  // namespace zvr::test
