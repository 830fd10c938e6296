/*
 * Acts as a cursor over one script line. at_ moves forward as Word, Code, Number and Rest each
 * take their part. Every reader but Rest goes through AtEnd first, so blanks are skipped and a '#'
 * where a word would begin ends the arguments. Rest takes everything left and moves the cursor to
 * the end.
 */
#include "host/script_line.h"
#include "host/settings_json.h"

#include <charconv>

namespace vantorel::host {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void ScriptLine::SkipBlanks() {
  while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
}

bool ScriptLine::AtEnd() {
  SkipBlanks();
  // A '#' starts a comment only where a word would begin; inside a bare word it is part of the
  // word.
  return at_ >= text_.size() || text_[at_] == '#';
}

std::optional<std::string> ScriptLine::Word(std::string* error) {
  if (AtEnd()) return std::nullopt;
  if (text_[at_] == '\'') {
    // A quoted word runs to the next quote, which drops both quotes; nothing escapes a quote.
    const std::size_t close = text_.find('\'', at_ + 1);
    if (close == std::string_view::npos) {
      if (error) *error = "unclosed quote";
      return std::nullopt;
    }
    std::string word(text_.substr(at_ + 1, close - at_ - 1));
    at_ = close + 1;
    return word;
  }
  const std::size_t start = at_;
  while (at_ < text_.size() && !IsBlank(text_[at_])) ++at_;
  return std::string(text_.substr(start, at_ - start));
}

std::optional<std::uint32_t> ScriptLine::Code(std::string* error) {
  std::string problem;
  const std::optional<std::string> word = Word(&problem);
  // problem is set only by an unclosed quote, so that message wins. Otherwise the message is for a
  // word of the wrong length, or for no word at all.
  if (!word || word->size() != 4) {
    *error = !problem.empty() ? problem
             : word           ? QuotedForMessage(*word) + " is not a four-character code"
                              : "a four-character code is missing";
    return std::nullopt;
  }
  std::uint32_t code = 0;
  // The first character ends up in the highest byte and the fourth in the lowest.
  for (const char c : *word) code = (code << 8) | static_cast<unsigned char>(c);
  return code;
}

std::optional<long long> ScriptLine::Number(long long minimum, long long maximum, std::string* error) {
  const std::optional<std::string> word = Word();
  if (!word) {
    *error = "a number is missing";
    return std::nullopt;
  }
  long long value = 0;
  const char* end = word->data() + word->size();
  const auto [stop, problem] = std::from_chars(word->data(), end, value);
  // from_chars must use the whole word: "12x" stops early and is rejected, as are values out of
  // range and a leading '+'.
  if (problem != std::errc() || stop != end || value < minimum || value > maximum) {
    *error = QuotedForMessage(*word) + " is not a number from " + std::to_string(minimum) + " to " + std::to_string(maximum);
    return std::nullopt;
  }
  return value;
}

std::string ScriptLine::Rest() {
  // Only one separating blank is dropped, so any further spaces belong to the text.
  if (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
  std::string_view rest = text_.substr(at_);
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
  at_ = text_.size();
  return std::string(rest);
}

}  // namespace vantorel::host
