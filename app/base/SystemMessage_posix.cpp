/*
 * Maps errno values to user text: common file errors get fixed wording, and every other code falls
 * back to strerror's text.
 */
#include <cerrno>
#include <cstring>

#include "SystemMessage.h"

namespace lorvane {

SystemError LastSystemError() { return static_cast<SystemError>(errno); }

std::string SystemMessage(SystemError error) { return std::strerror(static_cast<int>(error)); }

std::string FileErrorReason(SystemError error) {
  switch (static_cast<int>(error)) {
    case ENOENT: return "文件或文件夹不存在";
    // Both permission errors share one wording, so the text cannot tell them apart.
    case EACCES:
    case EPERM: return "没有访问权限";
    case EISDIR: return "这是一个文件夹";
    case ENOSPC: return "磁盘空间不足";
    case EROFS: return "磁盘是只读的";
    case EFBIG: return "文件太大";
    default: return SystemMessage(error);
  }
}

bool IsNotFound(SystemError error) { return error == ENOENT; }

}  // namespace lorvane
