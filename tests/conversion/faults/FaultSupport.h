// What the fault cases need from the system: a small disk, limits on file
// size and memory, sparse files, and (on Windows) a file held open by another
// process. Each returns what undoes it; an error text says why it could not
// be made here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "TestSupport.h"

#ifndef LORVANE_SANITIZED
#define LORVANE_SANITIZED 0
#endif

struct SmallDisk {
  fs::path folder;             // an empty folder on the small file system
  std::string error;           // empty when it was made
  std::shared_ptr<void> keep;  // unmounts (natively) or removes the folder
};

// Natively a tmpfs of `bytes` mounted at `where` (which it creates), for
// which the test must run as root. On Windows the small disk is the one that
// with-small-disk.sh mounted before starting the test under Wine and named in
// LORVANE_SMALL_DISK; `where`'s name becomes a folder on it.
SmallDisk MakeSmallDisk(const fs::path& where, uint64_t bytes);
// Natively: remounts the disk read-only; an error text when it cannot.
std::string MakeDiskReadOnly(const SmallDisk& disk);

// A file of `size` bytes that takes no room on the disk.
void MakeSparseFile(const fs::path& path, uint64_t size);

#ifndef _WIN32
// RLIMIT_AS: `extra` bytes more than this process has mapped now.
std::shared_ptr<void> LimitAddressSpace(uint64_t extra);
#else
enum ShareMode { ShareNothing, ShareReading };
struct Held {
  std::string error;
  std::shared_ptr<void> keep;  // lets the other process go and waits for it
};
// Another process (fault_holder.exe) opens the file with that sharing and
// keeps it open until the result goes.
Held HoldOpen(const fs::path& path, ShareMode share);
#endif
