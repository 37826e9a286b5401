// Fonts and DPI: the screen's DPI, twips to pixels, the face every window
// uses and its fonts.
#include <utility>
#include <vector>

#include "TextWide.h"
#include "Toolkit_win.h"

namespace lorvane::tk {
namespace {

// EnumFontFamiliesExW calls this for each family it finds and passes the vector that FaceName gave
// it as `param`. With DEFAULT_CHARSET a family can be reported once per character set, but
// repeated names do not change what ChooseFace finds. Returning 1 keeps the enumeration going.
int CALLBACK CollectFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM param) {
  reinterpret_cast<std::vector<std::u16string>*>(param)->push_back(U16(lf->lfFaceName));
  return 1;
}

}  // namespace

int Dpi() {
  // Read on the first call only. A reading that is not positive becomes 96, so PixelsToTwips never
  // divides by zero.
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
  }();
  return dpi;
}

int Px(double twips) { return TwipsToPixels(twips, Dpi()); }

const std::wstring& FaceName() {
  // Enumerated once per process. The result is the earliest entry of kFaceCandidates that is
  // installed, or else the first entry.
  static const std::wstring face = [] {
    std::vector<std::u16string> installed;
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, CollectFamily, reinterpret_cast<LPARAM>(&installed), 0);
    ReleaseDC(nullptr, screen);
    return Wide(ChooseFace(kFaceCandidates, installed));
  }();
  return face;
}

HFONT Font(double points) {
  // Cached by the exact `points` value and never deleted, so every returned handle stays valid and
  // callers must not delete it.
  static std::vector<std::pair<double, HFONT>> made;
  for (const auto& [size, font] : made)
    if (size == points) return font;
  LOGFONTW lf{};
  // A negative height asks for the character height rather than the cell height. For example, 9 pt
  // at 96 DPI gives lround(9 * 96 / 72) = 12, so the height is -12.
  lf.lfHeight = -PointsToPixels(points, Dpi());
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(lf.lfFaceName, FaceName().c_str(), LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&lf);
  made.emplace_back(points, font);
  return font;
}

}  // namespace lorvane::tk
