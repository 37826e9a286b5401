/*
 * Sets up the system conditions the fault cases need and returns each one's undo as a
 * shared_ptr<void> that holds a null pointer and whose deleter does the undoing when the last copy
 * is released. Natively it mounts a size-capped tmpfs, remounts it read-only, makes sparse files
 * with ftruncate and caps RLIMIT_AS. On Windows the small disk is a folder on the drive named by
 * LORVANE_SMALL_DISK. A file is held open by fault_holder.exe, which is kept in step through two
 * named events.
 */
#include "FaultSupport.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "HalvikBinding.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace lorvane;

#ifndef _WIN32
SmallDisk MakeSmallDisk(const fs::path& where, uint64_t bytes) {
  SmallDisk disk;
  fs::create_directories(where);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  // The tmpfs size option caps what the disk will take, so a write past it fails for lack of
  // space. Mounting needs root, so the error text tells the caller to skip.
  if (::mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    disk.error = "cannot mount a tmpfs at " + where.string() + " (" + std::strerror(errno) + "; it needs root)";
    return disk;
  }
  disk.folder = where;
  const std::string path = where.string();
  // The path is captured by value because the SmallDisk may be gone by release time. MNT_DETACH
  // unmounts even if something still has a file open there.
  disk.keep = std::shared_ptr<void>(nullptr, [path](void*) { ::umount2(path.c_str(), MNT_DETACH); });
  return disk;
}

std::string MakeDiskReadOnly(const SmallDisk& disk) {
  // A remount replaces the mount flags, so nosuid and nodev are given again along with read-only.
  if (::mount("tmpfs", disk.folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0)
    return "cannot remount " + disk.folder.string() + " read-only (" + std::strerror(errno) + ")";
  return "";
}

void MakeSparseFile(const fs::path& path, uint64_t size) {
  // Growing an empty file with ftruncate leaves a hole: it has the full size and reads as zeros,
  // but uses no blocks.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0)
    throw std::runtime_error("cannot make " + path.string());
  ::close(fd);
}

std::shared_ptr<void> LimitAddressSpace(uint64_t extra) {
  unsigned long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    // The first field of statm is the total mapped size in pages. If it cannot be read, pages
    // stays 0 and the limit is just `extra`.
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  rlimit saved{};
  ::getrlimit(RLIMIT_AS, &saved);
  rlimit small = saved;
  // For example, 50000 pages of 4096 bytes plus 256 MiB of extra gives a limit of about 460 MB.
  small.rlim_cur = pages * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)) + extra;
  ::setrlimit(RLIMIT_AS, &small);
  return std::shared_ptr<void>(nullptr, [saved](void*) { ::setrlimit(RLIMIT_AS, &saved); });
}
#else
SmallDisk MakeSmallDisk(const fs::path& where, uint64_t) {
  SmallDisk disk;
  const char* mounted = std::getenv("LORVANE_SMALL_DISK");
  if (!mounted || !*mounted) {
    disk.error =
        "LORVANE_SMALL_DISK names no small disk (tests/conversion/faults/with-small-disk.sh mounts one as root)";
    return disk;
  }
  // Wine shows the Unix root as drive Z:.
  std::string windowsPath = std::string("Z:") + mounted;
  // For example, /mnt/small becomes Z:\mnt\small.
  for (char& c : windowsPath)
    if (c == '/') c = '\\';
  // Only the last name of `where` is used, so "…/small" becomes a "small" folder on that disk.
  disk.folder = fs::u8path(windowsPath) / where.filename();
  fs::create_directories(disk.folder);
  const fs::path folder = disk.folder;
  // The error_code overload keeps cleanup from throwing inside a deleter.
  disk.keep = std::shared_ptr<void>(nullptr, [folder](void*) {
    std::error_code error;
    fs::remove_all(folder, error);
  });
  return disk;
}

std::string MakeDiskReadOnly(const SmallDisk&) { return "no read-only disk on Windows"; }

void MakeSparseFile(const fs::path& path, uint64_t size) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  DWORD ignored = 0;
  // Marked sparse, so that Windows too keeps the size without the bytes.
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  // The file counts as made only if the handle is valid, the pointer moved to `size` and the end
  // of file was set there, which extends the file.
  const bool made =
      file != INVALID_HANDLE_VALUE && SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!made) throw std::runtime_error("cannot make " + path.u8string());
}

Held HoldOpen(const fs::path& path, ShareMode share) {
  Held held;
  static unsigned counter = 0;
  // The process id keeps tags apart across test processes, and the counter keeps them apart across
  // calls in this one.
  const std::wstring tag =
      L"lorvane-fault-holder-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
  // These are manual-reset events that start unsignalled; the holder opens them by name.
  const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, (tag + L"-ready").c_str());
  const HANDLE release = CreateEventW(nullptr, TRUE, FALSE, (tag + L"-release").c_str());
  const fs::path holder = HalvikBinding::ProgramFolder() / "fault_holder.exe";
  std::wstring line = L"\"" + holder.wstring() + L"\" \"" + path.wstring() + L"\" " +
                      (share == ShareNothing ? L"none" : L"read") + L" " + tag;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // CreateProcessW needs a writable command line, hence line.data().
  if (!CreateProcessW(holder.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    held.error = "cannot start " + holder.u8string();
    CloseHandle(ready);
    CloseHandle(release);
    return held;
  }
  CloseHandle(pi.hThread);
  // A result of WAIT_OBJECT_0 means ready was signalled. The holder exiting, or a timeout, records
  // an error, but keep is still set so the process is released and its handles are closed.
  const HANDLE both[] = {ready, pi.hProcess};
  // Ready, or the holder ended (it could not open the file): a guard, not a timing.
  if (WaitForMultipleObjects(2, both, FALSE, 30000) != WAIT_OBJECT_0)
    held.error = "the holder did not open " + path.u8string();
  const HANDLE process = pi.hProcess;
  // Setting release lets the holder close the file and exit. It is awaited for up to 30 seconds
  // before the handles are closed.
  held.keep = std::shared_ptr<void>(nullptr, [ready, release, process](void*) {
    SetEvent(release);
    WaitForSingleObject(process, 30000);
    CloseHandle(process);
    CloseHandle(ready);
    CloseHandle(release);
  });
  return held;
}
#endif
