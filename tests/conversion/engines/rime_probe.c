/* rime_probe: a dictionary made for Rime, tried in librime itself.
 *
 *   rime_probe DICTIONARY WORKDIR < queries
 *
 * DICTIONARY is a NAME.dict.yaml. The probe lays out WORKDIR as Rime's shared
 * and user folders: the dictionary under its own name, a schema of its own
 * (lorvane_probe) whose only dictionary it is, with no spelling algebra, no
 * completion and no learning, and a default.yaml that lists that schema.
 * librime deploys it (compiling the dictionary as any Rime front end would),
 * then each query line, "keys<TAB>word", is typed key by key into a session:
 * the word is offered when one of the candidates is exactly the word and
 * selecting it commits exactly the word with nothing of the input left over.
 * One line out per query: "offered<TAB>keys<TAB>word", or
 * "missing<TAB>keys<TAB>word<TAB>first candidates". Exits 2 when Rime cannot
 * be set up or the dictionary does not compile. RIME_PROBE_LOG set logs
 * everything to WORKDIR.
 */
#include <rime_api.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

enum { kMaxCandidates = 200, kShown = 5 };

static int make_dir(const char* path) { return mkdir(path, 0755) == 0 || errno == EEXIST; }

static int write_file(const char* path, const char* text) {
  FILE* f = fopen(path, "wb");
  if (!f) return 0;
  const int ok = fputs(text, f) >= 0;
  return fclose(f) == 0 && ok;
}

/* The dictionary's name, as its header's "name:" gives it (quotes dropped). */
static int dictionary_name(const char* path, char* name, size_t size) {
  FILE* f = fopen(path, "rb");
  if (!f) return 0;
  char line[4096];
  int found = 0;
  while (!found && fgets(line, sizeof line, f)) {
    if (strcmp(line, "...\n") == 0) break;
    if (strncmp(line, "name:", 5) != 0) continue;
    char* v = line + 5;
    while (*v == ' ') ++v;
    v[strcspn(v, "\r\n")] = '\0';
    size_t n = strlen(v);
    if (n >= 2 && v[0] == '"' && v[n - 1] == '"') v[n - 1] = '\0', ++v;
    if (*v && strlen(v) < size) strcpy(name, v), found = 1;
  }
  fclose(f);
  return found;
}

static int copy_file(const char* from, const char* to) {
  FILE* in = fopen(from, "rb");
  if (!in) return 0;
  FILE* out = fopen(to, "wb");
  if (!out) return fclose(in), 0;
  char buffer[1 << 16];
  size_t n;
  int ok = 1;
  while ((n = fread(buffer, 1, sizeof buffer, in)) > 0) ok = ok && fwrite(buffer, 1, n, out) == n;
  ok = ok && !ferror(in);
  fclose(in);
  return fclose(out) == 0 && ok;
}

/* Whether the file (absent: no) holds the text. */
static int file_holds(const char* path, const char* text) {
  FILE* f = fopen(path, "rb");
  if (!f) return 0;
  char line[4096];
  int found = 0;
  while (!found && fgets(line, sizeof line, f)) found = strstr(line, text) != NULL;
  fclose(f);
  return found;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: rime_probe DICTIONARY WORKDIR < queries\n");
    return 2;
  }
  char name[256], shared[4096], user[4096], path[4600], log[4600];
  if (!dictionary_name(argv[1], name, sizeof name)) {
    fprintf(stderr, "rime_probe: %s has no name in its header\n", argv[1]);
    return 2;
  }
  snprintf(shared, sizeof shared, "%s/shared", argv[2]);
  snprintf(user, sizeof user, "%s/user", argv[2]);
  if (!make_dir(argv[2]) || !make_dir(shared) || !make_dir(user)) {
    fprintf(stderr, "rime_probe: cannot make %s\n", argv[2]);
    return 2;
  }
  snprintf(path, sizeof path, "%s/%s.dict.yaml", shared, name);
  int ok = copy_file(argv[1], path);
  snprintf(path, sizeof path, "%s/default.yaml", shared);
  ok = ok && write_file(path, "schema_list:\n  - schema: lorvane_probe\nmenu:\n  page_size: 9\n");
  char schema[1024];
  snprintf(schema, sizeof schema,
           "schema:\n"
           "  schema_id: lorvane_probe\n"
           "  name: Lorvane probe\n"
           "  version: \"1\"\n"
           "engine:\n"
           "  processors: [speller, selector, navigator, express_editor]\n"
           "  segmentors: [abc_segmentor]\n"
           "  translators: [script_translator]\n"
           "speller:\n"
           "  alphabet: zyxwvutsrqponmlkjihgfedcba\n"
           "  delimiter: \"'\"\n"
           "translator:\n"
           "  dictionary: \"%s\"\n"
           "  enable_completion: false\n"
           "  enable_user_dict: false\n",
           name);
  snprintf(path, sizeof path, "%s/lorvane_probe.schema.yaml", shared);
  ok = ok && write_file(path, schema);
  if (!ok) {
    fprintf(stderr, "rime_probe: cannot lay out %s\n", argv[2]);
    return 2;
  }

  RimeApi* rime = rime_get_api();
  RIME_STRUCT(RimeTraits, traits);
  traits.shared_data_dir = shared;
  traits.user_data_dir = user;
  traits.distribution_name = "Lorvane";
  traits.distribution_code_name = "lorvane";
  traits.distribution_version = "1";
  traits.app_name = "rime.lorvane";
  traits.min_log_level = getenv("RIME_PROBE_LOG") ? 0 : 2;
  traits.log_dir = argv[2];
  rime->setup(&traits);
  rime->initialize(&traits);
  if (!rime->start_maintenance(True)) {
    fprintf(stderr, "rime_probe: maintenance did not start\n");
    return 2;
  }
  rime->join_maintenance_thread();
  /* A dictionary that fails to compile leaves a table behind all the same;
   * librime says so only in its error log. */
  snprintf(path, sizeof path, "%s/build/%s.table.bin", user, name);
  struct stat built;
  snprintf(log, sizeof log, "%s/rime.lorvane.ERROR", argv[2]);
  if (stat(path, &built) != 0 || file_holds(log, "failed to compile")) {
    fprintf(stderr, "rime_probe: Rime did not compile the dictionary %s (see %s)\n", name, log);
    return 2;
  }
  const RimeSessionId session = rime->create_session();
  if (!session || !rime->select_schema(session, "lorvane_probe")) {
    fprintf(stderr, "rime_probe: no session with the schema lorvane_probe\n");
    return 2;
  }

  char line[8192];
  unsigned long offered = 0, missing = 0;
  while (fgets(line, sizeof line, stdin)) {
    line[strcspn(line, "\r\n")] = '\0';
    char* tab = strchr(line, '\t');
    if (!tab) continue;
    *tab = '\0';
    const char* keys = line;
    const char* word = tab + 1;
    rime->clear_composition(session);
    for (const char* k = keys; *k; ++k) rime->process_key(session, (unsigned char)*k, 0);
    char shown[1024] = "";
    int index = -1;
    RimeCandidateListIterator it = {0};
    if (rime->candidate_list_begin(session, &it)) {
      while (rime->candidate_list_next(&it) && it.index < kMaxCandidates) {
        if (index < 0 && strcmp(it.candidate.text, word) == 0) index = it.index;
        if (it.index < kShown && strlen(shown) + strlen(it.candidate.text) + 2 < sizeof shown) {
          if (*shown) strcat(shown, " ");
          strcat(shown, it.candidate.text);
        }
      }
      rime->candidate_list_end(&it);
    }
    int committed = 0;
    if (index >= 0 && rime->select_candidate(session, (size_t)index)) {
      RIME_STRUCT(RimeCommit, commit);
      if (rime->get_commit(session, &commit)) {
        const char* left = rime->get_input(session);
        committed = commit.text && strcmp(commit.text, word) == 0 && (!left || !*left);
        rime->free_commit(&commit);
      }
    }
    if (committed) {
      ++offered;
      printf("offered\t%s\t%s\n", keys, word);
    } else {
      ++missing;
      printf("missing\t%s\t%s\t%s\n", keys, word, shown);
    }
  }
  rime->destroy_session(session);
  rime->finalize();
  fprintf(stderr, "rime_probe: %lu offered, %lu missing\n", offered, missing);
  return 0;
}
