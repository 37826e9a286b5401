// The library's costs: one GETPINYIN call through the shipped module,
// allocation and release of the result included; and building both tables,
// as process attach does.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include "HalvikBinding.h"
#include "HalvikCore.h"

using namespace lorvane;

namespace {

struct Module {
  HalvikGetPinyinFn getPinyin = nullptr;
  HalvikFreeStringFn freeString = nullptr;
  Module() {
    const auto file = HalvikBinding::ProgramFolder() / HalvikBinding::FileName();
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return;
    getPinyin = reinterpret_cast<HalvikGetPinyinFn>(dlsym(module, "GETPINYIN"));
    freeString = reinterpret_cast<HalvikFreeStringFn>(dlsym(module, "HalvikFreeString"));
  }
};

// Every GBK double-byte code in turn, so the reads walk the whole map.
void BM_GetPinyin(benchmark::State& state) {
  static Module module;
  if (!module.getPinyin) {
    state.SkipWithError("Halvik.so not found beside the benchmark");
    return;
  }
  int32_t code = -32448;
  for (auto _ : state) {
    HalvikString s = module.getPinyin(code);
    benchmark::DoNotOptimize(s);
    module.freeString(s);
    code = code == -258 ? -32448 : code + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetPinyin);

void BM_BuildTables(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(HalvikAttach());
    HalvikDetach();
  }
}
BENCHMARK(BM_BuildTables);

}  // namespace

BENCHMARK_MAIN();
