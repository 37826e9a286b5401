/*
 * Carries one open word list through to a dictionary sink. Run resets the summary and picks a
 * splitter, then feeds the list's pieces to it. The splitter calls Take for each entry. Take finds
 * the word's reading, asks the writer to decide, then writes the word or records the refusal. The
 * front end gets control between words. Output goes through an OutputBuffer that lives only during
 * Run and is reached through out_.
 */
#include "ConversionPass.h"

#include <new>
#include <stdexcept>

#include "Failure.h"
#include "LibraryReadings.h"
#include "LineRules.h"
#include "ListColumns.h"
#include "PhraseReadingSource.h"
#include "SeparatorSplit.h"

namespace lorvane {
ConversionPass::ConversionPass(ConversionFrontEnd& frontEnd, SyllableCache& syllables,
                               const ConversionSettings& settings, ConversionSummary& summary, WordList& list,
                               std::u16string separator)
    : frontEnd_(frontEnd),
      settings_(settings),
      summary_(summary),
      list_(list),
      separator_(std::move(separator)),
      writer_(MakeWriter(settings.profile, syllables, settings.writer)) {
  // The phrase table, when settings give one, supplies readings; otherwise each character reads as
  // the library says.
  if (settings.readings)
    readings_ = std::make_unique<PhraseReadingSource>(*settings.readings, settings.mode, syllables, settings.onDoubtful,
                                                      summary.doubtful);
  else
    readings_ = std::make_unique<LibraryReadings>(syllables);
}

ConversionPass::~ConversionPass() = default;

std::unique_ptr<DictionarySink> ConversionPass::Open(const std::u16string& path) {
  std::unique_ptr<DictionarySink> sink = frontEnd_.OpenDictionary(path);
  // Lets the sink refuse a path that is the word list's own file.
  sink->MustNotBe(list_.Identity());
  return sink;
}

void ConversionPass::Run(DictionarySink& sink, const std::u16string& path) {
  // The first run reads from where the list stands; a later run rewinds so that it sees the whole
  // list again.
  if (ran_) list_.Rewind();
  ran_ = true;
  // Reset so that a rerun replaces the counts instead of adding to them.
  summary_ = ConversionSummary();
  std::unique_ptr<WordSplit> split;
  if (settings_.byLines)
    split = std::make_unique<LineRules>(summary_.blankLines, summary_.commentLines);
  else
    split = std::make_unique<SeparatorSplit>(separator_);
  OutputBuffer out(sink);
  out_ = &out;
  writer_->Begin(path, out);
  std::u16string text;
  try {
    // Reading stops once the sink has failed; the sink's Commit reports the failure.
    while (!sink.Failed() && list_.Next(text)) {
      split->Feed(text, *this);
      text.clear();
    }
    // Lets the splitter deal with whatever it still holds after the last piece.
    if (!sink.Failed()) split->Finish(*this);
  } catch (const std::bad_alloc&) {
    // Everything else is bounded; a word is held whole.
    throw Failure("内存不足：第 " + std::to_string(summary_.words + 1) + " 个词太长，超出了本程序能容纳的大小");
  } catch (const std::length_error&) {
    // words + 1 names the word being built: a failure after 41 words names word 42.
    throw Failure("内存不足：第 " + std::to_string(summary_.words + 1) + " 个词太长，超出了本程序能容纳的大小");
  }
  writer_->End(out);
  out.Flush();
  out_ = nullptr;
  // Read after End, so they cover everything the writer produced.
  summary_.lost = writer_->Lost();
  summary_.maxCharacters = writer_->MaxCharacters();
  summary_.maxCodeLetters = writer_->MaxCodeLetters();
}

void ConversionPass::Take(const ListEntry& entry) {
  const uint64_t number = ++summary_.words;
  // Reassigned for every word, so it stays true only when the first word holds a line break and no
  // second word follows.
  summary_.oneWordOfManyLines = number == 1 && entry.word.find_first_of(u"\r\n") != std::u16string_view::npos;
  if (!entry.word.empty() && entry.word.back() == u'\r') ++summary_.endingInCr;
  where_ = entry.line ? entry.line : number;
  // The list's own reading wins, as the user's corrections do.
  const bool fromSource = entry.reading.empty() || !ReadColumn(entry.word, entry.reading, syllables_);
  if (fromSource) readings_->Read(number, entry.word, syllables_);
  const WordEntry word{entry.word, syllables_, entry.weight};
  const Refusal refusal = writer_->Decide(word);
  if (refusal == Refusal::None) {
    writer_->Write(word, *out_);
    ++summary_.lines;
    // Only words actually written, with a reading from the source, are reported back to it.
    if (fromSource) readings_->Written(number, entry.word);
  }
  // A word lacking a syllable is counted whether it is written with a
  // blank (the default profile) or left out.
  if (syllables_.Lacks() && ++summary_.lacking <= ConversionSummary::kShown) summary_.firstLacking.push_back(where_);
  if (refusal != Refusal::None) Record(refusal);
  // Flushing as the buffer fills keeps memory bounded before the front end takes control.
  out_->FlushIfFull();
  frontEnd_.BetweenWords(list_);
}

void ConversionPass::Record(Refusal refusal) {
  const uint64_t number = where_;
  switch (refusal) {
    // These refusals carry no count of their own here.
    case Refusal::None:
    case Refusal::Empty:
    case Refusal::LacksSyllable: break;  // counted by Take
    case Refusal::UnknownSyllable:
      // Only the first unknown syllable is kept for the message.
      if (summary_.unknownSyllable.count == 0) summary_.firstUnknown = writer_->Unknown();
      summary_.unknownSyllable.Add(number);
      break;
    case Refusal::TooLong: summary_.tooLong.Add(number); break;
    case Refusal::CodeTooLong: summary_.codeTooLong.Add(number); break;
  }
}
}  // namespace lorvane
