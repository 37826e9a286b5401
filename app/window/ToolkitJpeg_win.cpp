/*
 * Turns a JPEG carried as an RCDATA resource into bitmaps. ResourceStream copies the resource's
 * bytes into movable global memory inside a stream that owns them, and LoadPicture decodes that
 * stream with OleLoadPicture into an IPicture. Each public function decodes afresh: one reads the
 * decoded bitmap's pixel size, the other renders a scaled copy into a new bitmap compatible with
 * the screen, which the caller then owns. A missing, unreadable or undecodable resource throws
 * Failure.
 */
#include "ToolkitJpeg_win.h"

#include <ole2.h>
#include <olectl.h>

#include <cstring>

#include "Failure.h"

namespace lorvane::tk {
namespace {

// The resource's bytes in a stream of their own, which the stream frees.
IStream* ResourceStream(int resourceId, DWORD& size) {
  HMODULE self = GetModuleHandleW(nullptr);
  HRSRC res = FindResourceW(self, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!res) throw Failure("程序中缺少背景图片资源");
  size = SizeofResource(self, res);
  const void* bytes = LockResource(LoadResource(self, res));
  // The resource's memory belongs to the loaded module, not to a global allocation, so its bytes
  // are copied into a block that CreateStreamOnHGlobal can take over.
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!bytes || !copy) throw Failure("无法读取背景图片资源");
  std::memcpy(GlobalLock(copy), bytes, size);
  GlobalUnlock(copy);
  IStream* stream = nullptr;
  // TRUE hands the block to the stream, which frees it on its last Release. When no stream is
  // made, nothing owns the block, so it is freed here.
  if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
    GlobalFree(copy);
    throw Failure("无法读取背景图片资源");
  }
  return stream;
}

// The decoded picture; the caller releases it.
IPicture* LoadPicture(int resourceId) {
  DWORD size = 0;
  IStream* stream = ResourceStream(resourceId, size);
  IPicture* picture = nullptr;
  const HRESULT hr =
      OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
  // The picture has already been decoded, and this release of the stream also frees the global
  // copy.
  stream->Release();
  if (FAILED(hr) || !picture) throw Failure("无法解码背景图片 (JPEG)");
  return picture;
}

}  // namespace

SIZE JpegResourceSize(int resourceId) {
  IPicture* picture = LoadPicture(resourceId);
  OLE_HANDLE handle = 0;
  BITMAP info{};
  picture->get_Handle(&handle);
  // A bitmap picture's handle is an HBITMAP. It is read before the picture's release because the
  // handle belongs to the picture.
  GetObjectW(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), sizeof info, &info);
  picture->Release();
  return SIZE{info.bmWidth, info.bmHeight};
}

HBITMAP RenderJpegResource(int resourceId, int width, int height) {
  IPicture* picture = LoadPicture(resourceId);
  OLE_XSIZE_HIMETRIC hmWidth = 0;
  OLE_YSIZE_HIMETRIC hmHeight = 0;
  // The source extent is in HIMETRIC units. Using the whole of it as the source rectangle scales
  // the entire picture into width by height pixels.
  picture->get_Width(&hmWidth);
  picture->get_Height(&hmHeight);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP target = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(mem, target);
  // HIMETRIC runs upwards: start at the bottom with a negative height.
  picture->Render(mem, 0, 0, width, height, 0, hmHeight, hmWidth, -hmHeight, nullptr);
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  picture->Release();
  return target;
}

}  // namespace lorvane::tk
