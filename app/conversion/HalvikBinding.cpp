#include "HalvikBinding.h"

namespace lorvane {
HalvikBinding::HalvikBinding(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Deliberately not unloaded: the library lives as long as the process.
HalvikBinding::~HalvikBinding() = default;

std::string HalvikBinding::GetPinyin(int32_t code) {
  auto fn = reinterpret_cast<HalvikGetPinyinFn>(Entry("GETPINYIN", getPinyin_));
  return Take(fn(code));
}

std::string HalvikBinding::Major() {
  auto fn = reinterpret_cast<HalvikMajorFn>(Entry("MAJOR", major_));
  return Take(fn());
}

HalvikBinding& TheHalvik() {
  static HalvikBinding binding;
  return binding;
}
}  // namespace lorvane
