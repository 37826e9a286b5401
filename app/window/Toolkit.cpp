#include "Toolkit.h"

#include <algorithm>
#include <cmath>

namespace lorvane::tk {

int TwipsToPixels(double twips, int dpi) { return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch)); }

float PixelsToTwips(int pixels, int dpi) {
  return static_cast<float>(static_cast<double>(pixels) * kTwipsPerInch / dpi);
}

int PointsToPixels(double points, int dpi) { return static_cast<int>(std::lround(points * dpi / 72.0)); }

int ChoiceIndex(uintptr_t command, unsigned firstId, size_t count) {
  const uintptr_t id = command & ~uintptr_t{kSystemCommandStep - 1};
  if (id < firstId || (id - firstId) / kSystemCommandStep >= count) return -1;
  return static_cast<int>((id - firstId) / kSystemCommandStep);
}

// 微软雅黑 is the designed face, under its Chinese and English family names.
// WenQuanYi Micro Hei and Noto Sans CJK SC are sans-serif faces of the same
// kind that carry Latin as well as CJK glyphs (Wine's own CJK fallback lacks
// Latin, so "GO" would show as boxes); SimSun ships with every Chinese
// Windows and covers both scripts.
const std::vector<std::u16string> kFaceCandidates = {
    u"微软雅黑", u"Microsoft YaHei", u"WenQuanYi Micro Hei", u"文泉驿微米黑", u"Noto Sans CJK SC", u"SimSun", u"宋体",
};

std::u16string ChooseFace(const std::vector<std::u16string>& candidates, const std::vector<std::u16string>& installed) {
  for (const auto& face : candidates)
    if (std::find(installed.begin(), installed.end(), face) != installed.end()) return face;
  return candidates.empty() ? std::u16string() : candidates.front();
}

bool InputCheckThrottle::Due(uint32_t now) {
  // Unsigned difference: correct across the tick count's wrap every 49.7 days.
  if (started_ && now - last_ < intervalMs_) return false;
  started_ = true;
  last_ = now;
  return true;
}

}  // namespace lorvane::tk
