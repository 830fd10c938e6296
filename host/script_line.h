#pragma once
// One line of a print dialog script: a verb and its arguments, read one at a time.
//   # a comment                 (also after an argument, except in the TEXT of type and paste)
//   click 'psjc' 12             four-character codes in single quotes ('ok  ' keeps its spaces)
//   type 'psjc' 315 J. Smith    TEXT is the rest of the line after one space, as written
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantorel::host {

class ScriptLine {
 public:
  explicit ScriptLine(std::string_view text) : text_(text) {}

  // The next word, or none at the end of the line or at a comment. A word in single quotes may
  // hold spaces; an unclosed quote gives none and *error.
  std::optional<std::string> Word(std::string* error = nullptr);
  // A four-character code, quoted ('ok  ') or bare (psjc).
  std::optional<std::uint32_t> Code(std::string* error);
  // A whole number in [minimum, maximum].
  std::optional<long long> Number(long long minimum, long long maximum, std::string* error);
  // The rest of the line after one separating space, as written (comments included).
  std::string Rest();
  // True when only blanks or a comment remain.
  bool AtEnd();

 private:
  void SkipBlanks();
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace vantorel::host
