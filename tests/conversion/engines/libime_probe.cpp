// libime_probe: a dictionary made for fcitx5, tried in libime itself.
//
//   libime_probe SYSTEM_DICT [EXTRA_DICT] < queries
//
// The engine is fcitx5's pinyin engine as fcitx5 sets it up: libime's
// system dictionary (SYSTEM_DICT, sc.dict of libime-data), an empty user
// dictionary, each extra dictionary (the binary .dict that libime_pinyindict
// compiles from a text dictionary, as fcitx5 loads them from
// pinyin/dictionaries/) after them, and the zh_CN language model. Each query
// line, "keys<TAB>word", is typed into a fresh PinyinContext: the word is
// offered when one of the candidates is exactly the word and selecting it
// finishes the input with exactly the word as the sentence to commit. One
// line out per query: "offered<TAB>keys<TAB>word", or
// "missing<TAB>keys<TAB>word<TAB>first candidates".
#include <libime/core/languagemodel.h>
#include <libime/core/userlanguagemodel.h>
#include <libime/pinyin/pinyincontext.h>
#include <libime/pinyin/pinyindictionary.h>
#include <libime/pinyin/pinyinime.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: libime_probe SYSTEM_DICT [EXTRA_DICT] < queries\n");
    return 2;
  }
  std::unique_ptr<libime::PinyinIME> ime;
  try {
    auto dict = std::make_unique<libime::PinyinDictionary>();
    dict->load(libime::PinyinDictionary::SystemDict, argv[1], libime::PinyinDictFormat::Binary);
    if (argc == 3) {
      dict->addEmptyDict();
      dict->load(dict->dictSize() - 1, argv[2], libime::PinyinDictFormat::Binary);
    }
    auto model = libime::DefaultLanguageModelResolver::instance().languageModelFileForLanguage("zh_CN");
    ime = std::make_unique<libime::PinyinIME>(std::move(dict), std::make_unique<libime::UserLanguageModel>(model));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "libime_probe: %s\n", e.what());
    return 2;
  }
  ime->setFuzzyFlags(libime::PinyinFuzzyFlag::Inner);

  unsigned long offered = 0, missing = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string keys = line.substr(0, tab), word = line.substr(tab + 1);
    libime::PinyinContext context(ime.get());
    context.type(keys);
    std::string shown;
    size_t index = context.candidates().size();
    for (size_t i = 0; i < context.candidates().size(); ++i) {
      const std::string text = context.candidates()[i].toString();
      if (index == context.candidates().size() && text == word) index = i;
      if (i < 5) shown += (i ? " " : "") + text;
    }
    bool committed = false;
    if (index < context.candidates().size()) {
      context.select(index);
      committed = context.selected() && context.selectedSentence() == word;
    }
    if (committed) {
      ++offered;
      std::printf("offered\t%s\t%s\n", keys.c_str(), word.c_str());
    } else {
      ++missing;
      std::printf("missing\t%s\t%s\t%s\n", keys.c_str(), word.c_str(), shown.c_str());
    }
  }
  std::fprintf(stderr, "libime_probe: %lu offered, %lu missing\n", offered, missing);
  return 0;
}
