// Preloaded into lorvane-cli by a test: notes every fsync (by the file's
// path) and every rename, in order, in the file LORVANE_SYNC_LOG names, so
// that the test can see the data reach the disk before the replacing rename.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {
void Note(const char* what, const char* a, const char* b) {
  const char* log = std::getenv("LORVANE_SYNC_LOG");
  if (!log) return;
  if (FILE* f = std::fopen(log, "a")) {
    std::fprintf(f, "%s\t%s\t%s\n", what, a, b);
    std::fclose(f);
  }
}

template <class F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = Real<int (*)(int)>("fsync");
  char link[64], path[PATH_MAX] = "";
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  path[n > 0 ? n : 0] = '\0';
  Note("fsync", path, "");
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
  static const auto real = Real<int (*)(const char*, const char*)>("rename");
  Note("rename", from, to);
  return real(from, to);
}
