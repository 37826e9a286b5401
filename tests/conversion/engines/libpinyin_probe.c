/* libpinyin_probe: a dictionary made for ibus-libpinyin, tried in libpinyin
 * itself.
 *
 *   libpinyin_probe SYSTEMDIR USERDIR [DICTIONARY] < queries
 *
 * SYSTEMDIR is libpinyin's data (libpinyin-data's), USERDIR a folder of the
 * probe's own. The DICTIONARY's lines, "word pin'yin [frequency]", are added
 * to the user dictionary as ibus-libpinyin's Import Dictionary adds them
 * (pinyin_begin_add_phrases, pinyin_iterator_add_phrase), saved, and the
 * engine opened anew from its files. Then each query line, "keys<TAB>word",
 * is parsed as full pinyin: the word is offered when the engine reads all of
 * the keys and one of its phrase candidates is exactly the word, choosing
 * which takes every syllable.
 * One line out per query: "offered<TAB>keys<TAB>word", or
 * "missing<TAB>keys<TAB>word<TAB>first candidates"; a dictionary line the
 * engine refuses gives "refused<TAB>line number<TAB>line". Exits 2 when the
 * engine cannot be set up.
 */
#include <stdbool.h>

#include <pinyin.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kShown = 5, kLine = 65536 };

static pinyin_context_t* open_engine(const char* systemdir, const char* userdir) {
  pinyin_context_t* context = pinyin_init(systemdir, userdir);
  if (!context) return NULL;
  /* As ibus-libpinyin sets it up, without fuzzy pinyin. */
  pinyin_set_options(context,
                     PINYIN_INCOMPLETE | PINYIN_CORRECT_ALL | USE_DIVIDED_TABLE | USE_RESPLIT_TABLE | DYNAMIC_ADJUST);
  return context;
}

static int import(pinyin_context_t* context, const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) return 0;
  import_iterator_t* iter = pinyin_begin_add_phrases(context, USER_DICTIONARY);
  static char line[kLine];
  unsigned long number = 0, imported = 0, refused = 0;
  while (fgets(line, sizeof line, file)) {
    ++number;
    line[strcspn(line, "\r\n")] = '\0';
    char copy[kLine];
    strcpy(copy, line);
    char* save = NULL;
    const char* phrase = strtok_r(copy, " \t", &save);
    const char* pinyin = strtok_r(NULL, " \t", &save);
    const char* count = strtok_r(NULL, " \t", &save);
    if (phrase && pinyin && pinyin_iterator_add_phrase(iter, phrase, pinyin, count ? atoi(count) : -1)) {
      ++imported;
    } else {
      ++refused;
      printf("refused\t%lu\t%s\n", number, line);
    }
  }
  fclose(file);
  pinyin_end_add_phrases(iter);
  fprintf(stderr, "libpinyin_probe: %lu imported, %lu refused\n", imported, refused);
  return pinyin_save(context);
}

static size_t characters(const char* utf8) {
  size_t n = 0;
  for (; *utf8; ++utf8) n += ((unsigned char)*utf8 & 0xC0) != 0x80;
  return n;
}

static int offers(pinyin_context_t* context, const char* keys, const char* word, char* shown, size_t size) {
  pinyin_instance_t* instance = pinyin_alloc_instance(context);
  int found = 0;
  shown[0] = '\0';
  size_t syllables = 1;
  for (const char* k = keys; *k; ++k) syllables += *k == '\'';
  const size_t parsed = pinyin_parse_more_full_pinyins(instance, keys);
  if (parsed == strlen(keys) && pinyin_guess_candidates(instance, 0, SORT_BY_PHRASE_LENGTH_AND_FREQUENCY)) {
    guint n = 0;
    pinyin_get_n_candidate(instance, &n);
    for (guint i = 0; i < n; ++i) {
      lookup_candidate_t* candidate = NULL;
      lookup_candidate_type_t type;
      const gchar* text = NULL;
      if (!pinyin_get_candidate(instance, i, &candidate) || !pinyin_get_candidate_type(instance, candidate, &type) ||
          !pinyin_get_candidate_string(instance, candidate, &text))
        continue;
      if (i < kShown && strlen(shown) + strlen(text) + 2 < size) {
        if (shown[0]) strcat(shown, " ");
        strcat(shown, text);
      }
      /* A sentence the engine puts together from single characters proves
       * nothing: only a phrase of its dictionaries counts, and only with a
       * character for every syllable typed (candidates of the first few
       * syllables come too). */
      if (!found && type == NORMAL_CANDIDATE && strcmp(text, word) == 0) found = characters(text) == syllables;
    }
  }
  pinyin_free_instance(instance);
  return found;
}

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    fprintf(stderr, "usage: libpinyin_probe SYSTEMDIR USERDIR [DICTIONARY] < queries\n");
    return 2;
  }
  pinyin_context_t* context = open_engine(argv[1], argv[2]);
  if (!context) {
    fprintf(stderr, "libpinyin_probe: cannot open libpinyin with %s and %s\n", argv[1], argv[2]);
    return 2;
  }
  if (argc == 4) {
    if (!import(context, argv[3])) {
      fprintf(stderr, "libpinyin_probe: cannot import %s\n", argv[3]);
      return 2;
    }
    /* Reopened: only what was saved counts. */
    pinyin_fini(context);
    context = open_engine(argv[1], argv[2]);
    if (!context) return 2;
  }
  static char line[kLine];
  char shown[1024];
  unsigned long offered = 0, missing = 0;
  while (fgets(line, sizeof line, stdin)) {
    line[strcspn(line, "\r\n")] = '\0';
    char* tab = strchr(line, '\t');
    if (!tab) continue;
    *tab = '\0';
    const char *keys = line, *word = tab + 1;
    if (offers(context, keys, word, shown, sizeof shown)) {
      ++offered;
      printf("offered\t%s\t%s\n", keys, word);
    } else {
      ++missing;
      printf("missing\t%s\t%s\t%s\n", keys, word, shown);
    }
  }
  fprintf(stderr, "libpinyin_probe: %lu offered, %lu missing\n", offered, missing);
  pinyin_fini(context);
  return 0;
}
