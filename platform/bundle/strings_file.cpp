#include "platform/bundle/strings_file.h"

#include <cstdint>

#include "platform/core/utf8.h"

namespace pf {
namespace {

// These are the bare-word characters: `menu.title` or `a/b-c` need no quotes, while a space, '='
// or ';' ends the word.
bool IsWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '$' || c == ':' || c == '/' || c == '-';
}

// Returns -1 for a non-hex character, which ends a Unicode escape with an error.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes at most three bytes, because an escape holds at most 0xFFFF; for example 0xE9 becomes C3
// A9.
void AppendUtf8(std::uint32_t code, std::string* out) {
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code >> 6)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xE0 | (code >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

class StringsParser {
 public:
  StringsParser(std::string_view text, std::string* error) : text_(text), error_(error) {}

  std::optional<StringsTable> Parse() {
    StringsTable table;
    // SkipSpaceAndComments fails only for an unclosed comment, so leaving this loop means an error
    // and reaches the final nullopt.
    while (SkipSpaceAndComments()) {
      if (AtEnd()) return table;
      std::string key;
      if (!ReadString(&key)) return std::nullopt;
      if (!SkipSpaceAndComments()) return std::nullopt;
      // A key with no '=' maps to itself: `"OK";` stores OK → OK.
      std::string value = key;
      if (Peek() == '=') {
        ++pos_;
        if (!SkipSpaceAndComments()) return std::nullopt;
        if (!ReadString(&value)) return std::nullopt;
        if (!SkipSpaceAndComments()) return std::nullopt;
      }
      // Peek gives '\0' at the end, so a file that ends before ';' also fails here.
      if (Peek() != ';') {
        Fail("expected ';' after the entry for \"" + key + "\"");
        return std::nullopt;
      }
      ++pos_;
      // A repeated key overwrites the earlier value.
      table[std::move(key)] = std::move(value);
    }
    return std::nullopt;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  bool Fail(const std::string& reason) {
    if (error_) *error_ = "line " + std::to_string(line_) + ": " + reason;
    return false;
  }

  // false (error set) only for an unterminated block comment.
  bool SkipSpaceAndComments() {
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (text_.substr(pos_, 3) == "\xEF\xBB\xBF") {
        pos_ += 3;  // a byte order mark, also where tables were joined
      } else if (text_.substr(pos_, 2) == "//") {
        while (!AtEnd() && text_[pos_] != '\n') ++pos_;
      } else if (text_.substr(pos_, 2) == "/*") {
        const int start_line = line_;
        pos_ += 2;
        while (!AtEnd() && text_.substr(pos_, 2) != "*/") {
          if (text_[pos_] == '\n') ++line_;
          ++pos_;
        }
        if (AtEnd()) {
          // The error is reported at the line where the comment opened, not where the text ran
          // out.
          line_ = start_line;
          Fail("comment is not closed");
          return false;
        }
        pos_ += 2;
      } else {
        break;
      }
    }
    return true;
  }

  bool ReadString(std::string* out) {
    out->clear();
    if (AtEnd()) return Fail("unexpected end of file");
    if (Peek() == '"') return ReadQuoted(out);
    while (!AtEnd() && IsWordCharacter(text_[pos_])) out->push_back(text_[pos_++]);
    if (out->empty()) return Fail(std::string("unexpected character '") + Peek() + "'");
    return true;
  }

  bool ReadQuoted(std::string* out) {
    const int start_line = line_;
    ++pos_;  // opening quote
    while (!AtEnd()) {
      const char c = text_[pos_++];
      if (c == '"') return true;
      if (c == '\n') ++line_;
      if (c != '\\') {
        out->push_back(c);
        continue;
      }
      // A backslash at the very end falls through to the "not closed" error.
      if (AtEnd()) break;
      const char escaped = text_[pos_++];
      switch (escaped) {
        case '"': case '\\': case '\'': out->push_back(escaped); break;
        case 'n': out->push_back('\n'); break;
        case 't': out->push_back('\t'); break;
        case 'r': out->push_back('\r'); break;
        case 'U': case 'u': if (!ReadUnicodeEscape(out)) return false; break;
        default: return Fail(std::string("unknown escape \\") + escaped);
      }
    }
    line_ = start_line;
    return Fail("string is not closed");
  }

  bool ReadUnicodeEscape(std::string* out) {
    std::uint32_t code = 0;
    for (int k = 0; k < 4; ++k) {
      const int digit = HexDigit(Peek());
      if (digit < 0) return Fail("\\U needs four hexadecimal digits");
      code = code * 16 + static_cast<std::uint32_t>(digit);
      ++pos_;
    }
    // Surrogates are refused, so escapes cover only code points up to 0xFFFF outside D800–DFFF.
    if (code >= 0xD800 && code <= 0xDFFF) return Fail("\\U names a surrogate");
    AppendUtf8(code, out);
    return true;
  }

  std::string_view text_;
  std::string* error_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

std::optional<StringsTable> ParseStringsTable(std::string_view text, std::string* error) {
  // The UTF-16 marks are tested before UTF-8 validation so that such files get their own message.
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    if (error) *error = "line 1: UTF-16 text; strings tables are read as UTF-8";
    return std::nullopt;
  }
  if (!IsValidUtf8(text)) {
    if (error) *error = "not UTF-8 text";
    return std::nullopt;
  }
  return StringsParser(text, error).Parse();
}

}  // namespace pf
