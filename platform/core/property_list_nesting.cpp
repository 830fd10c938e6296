/*
 * Screens property list bytes before libplist sees them. A leading "bplist00" selects the binary
 * reader, and anything else is scanned as XML text. On the XML side, depth is counted by matching
 * '<' and '>' while skipping comments, CDATA, processing instructions and declarations, and a
 * separate pass looks for NULs written raw or as references. BinaryPropertyList reads the 32-byte
 * trailer and then walks the object graph without recursion. It records each object's height, so a
 * shared subtree is measured once and a reference back into the current path counts as a cycle.
 */
#include "platform/core/property_list_nesting.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pf {
namespace {

constexpr std::string_view kBinaryMagic = "bplist00";
constexpr std::size_t kTrailerSize = 32;

// Where a markup construct that cannot nest ends, or npos when it is not one of them.
std::size_t EndOfNonElement(std::string_view xml, std::size_t open) {
  // skip_to searches from just past the opener, so "<!-->" is not taken as a complete comment. An
  // unterminated construct runs to the end of the text, which ends the scan.
  std::string_view rest = xml.substr(open);
  auto skip_to = [&](std::string_view terminator, std::size_t from) {
    auto end = xml.find(terminator, open + from);
    return end == std::string_view::npos ? xml.size() : end + terminator.size();
  };
  if (rest.starts_with("<!--")) return skip_to("-->", 4);
  if (rest.starts_with("<![CDATA[")) return skip_to("]]>", 9);
  if (rest.starts_with("<?")) return skip_to("?>", 2);
  // This test comes after the longer "<!" forms, so a comment or CDATA section is not cut off at
  // its first '>'.
  if (rest.starts_with("<!")) return skip_to(">", 2);
  return std::string_view::npos;
}

bool XmlNestingWithin(std::string_view xml, int max_depth) {
  int depth = 0;
  std::size_t at = 0;
  while ((at = xml.find('<', at)) != std::string_view::npos) {
    if (auto end = EndOfNonElement(xml, at); end != std::string_view::npos) {
      at = end;
      continue;
    }
    // Inside the tag, a '>' within a quoted attribute value does not end it.
    const bool closing = at + 1 < xml.size() && xml[at + 1] == '/';
    char quote = 0;
    std::size_t close = at + 1;
    for (; close < xml.size(); ++close) {
      char c = xml[close];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        break;
      }
    }
    if (close >= xml.size()) return true;  // unterminated tag: the parser rejects it
    if (closing) {
      --depth;
    } else if (xml[close - 1] != '/' && ++depth > max_depth) {
      return false;
    }
    at = close + 1;
  }
  return true;
}

class BinaryPropertyList {
 public:
  explicit BinaryPropertyList(std::string_view bytes) : bytes_(bytes) {}

  bool NestingWithin(int max_depth) {
    if (!ReadTrailer()) return false;
    // height_[i]: 0 not yet measured, kInProgress while on the path, else 1 + deepest child.
    constexpr std::uint16_t kInProgress = 0xFFFF;
    // A finished height never exceeds max_depth, because a path that would grow deeper is refused
    // first.
    std::vector<std::uint16_t> height(object_count_, 0);
    struct Frame {
      std::uint64_t object;
      std::uint64_t refs_at;
      std::uint64_t ref_count;
      std::uint64_t next = 0;
      std::uint16_t deepest_child = 0;
    };
    std::vector<Frame> path;
    auto enter = [&](std::uint64_t object) -> bool {
      // The path length is the depth, and the root alone makes 1, so max_depth 1 admits only a top
      // object with no children.
      if (path.size() + 1 > static_cast<std::size_t>(max_depth)) return false;
      auto refs = Children(object);
      if (!refs) return false;
      // The object is marked before its children are read, so a reference back to it is seen as a
      // cycle.
      height[object] = kInProgress;
      path.push_back({object, refs->first, refs->second});
      return true;
    };
    if (!enter(top_object_)) return false;
    while (!path.empty()) {
      Frame& frame = path.back();
      if (frame.next == frame.ref_count) {
        // Once all children are done, the height is one more than the tallest child, so a scalar
        // gets 1 and an array of scalars gets 2. That height is then passed up to the parent
        // frame.
        auto done = static_cast<std::uint16_t>(frame.deepest_child + 1);
        height[frame.object] = done;
        path.pop_back();
        if (!path.empty() && done > path.back().deepest_child) path.back().deepest_child = done;
        continue;
      }
      auto child = ReadUnsigned(frame.refs_at + frame.next * ref_size_, ref_size_);
      ++frame.next;
      // A reference past the object table, or to an object still on the path, fails the whole
      // check.
      if (!child || *child >= object_count_ || height[*child] == kInProgress) return false;
      if (height[*child] != 0) {
        // An object already measured is not walked again. The current path length plus its height
        // is the depth it would reach from here.
        if (path.size() + height[*child] > static_cast<std::size_t>(max_depth)) return false;
        if (height[*child] > frame.deepest_child) frame.deepest_child = height[*child];
        continue;
      }
      if (!enter(*child)) return false;
    }
    return true;
  }

  // True when a string or key holds a zero byte (ASCII) or U+0000 (UTF-16), or cannot be read.
  bool TextHasZero() {
    if (!ReadTrailer()) return true;
    for (std::uint64_t object = 0; object < object_count_; ++object) {
      const auto read = ReadObject(object);
      if (!read) return true;
      if (read->type != 0x5 && read->type != 0x6) continue;
      // Type 0x5 counts one-byte characters and 0x6 counts two-byte units, so U+0000 is two zero
      // bytes at an even offset from the payload start.
      const std::uint64_t unit = read->type == 0x5 ? 1 : 2;
      // Text that cannot be read is treated as holding a zero, so the list is refused rather than
      // passed on to libplist.
      if (read->payload_at > bytes_.size() || read->count > (bytes_.size() - read->payload_at) / unit) return true;
      for (std::uint64_t i = 0; i < read->count; ++i) {
        const std::uint64_t at = read->payload_at + i * unit;
        if (bytes_[at] == '\0' && (unit == 1 || bytes_[at + 1] == '\0')) return true;
      }
    }
    return false;
  }

 private:
  std::optional<std::uint64_t> ReadUnsigned(std::uint64_t at, std::uint64_t size) const {
    // Reads 1 to 8 bytes big-endian, and only when the whole range lies inside the buffer;
    // comparing against size minus at avoids overflowing at + size.
    if (size == 0 || size > 8 || at > bytes_.size() || size > bytes_.size() - at) return std::nullopt;
    std::uint64_t value = 0;
    for (std::uint64_t i = 0; i < size; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes_[at + i]);
    return value;
  }

  bool ReadTrailer() {
    // The input must hold at least the 8-byte magic plus the trailer, 40 bytes in all.
    if (bytes_.size() < kBinaryMagic.size() + kTrailerSize) return false;
    const std::uint64_t trailer = bytes_.size() - kTrailerSize;
    // The trailer is read as follows: byte 6 gives the offset width, byte 7 the reference width,
    // then three 8-byte big-endian fields give the object count, the top object and the offset
    // table position.
    offset_size_ = static_cast<std::uint8_t>(bytes_[trailer + 6]);
    ref_size_ = static_cast<std::uint8_t>(bytes_[trailer + 7]);
    auto count = ReadUnsigned(trailer + 8, 8);
    auto top = ReadUnsigned(trailer + 16, 8);
    auto table = ReadUnsigned(trailer + 24, 8);
    if (!count || !top || !table || offset_size_ == 0 || offset_size_ > 8 || ref_size_ == 0 || ref_size_ > 8)
      return false;
    // Every object takes at least one byte and one table entry, which bounds the count.
    if (*count == 0 || *count > trailer || *top >= *count || *table > trailer ||
        *count > (trailer - *table) / offset_size_)
      return false;
    object_count_ = *count;
    top_object_ = *top;
    table_at_ = *table;
    return true;
  }

  struct Object {
    int type;
    std::uint64_t count;       // elements, characters or UTF-16 units
    std::uint64_t payload_at;  // where the elements start
  };

  // An object's type and element count, read from its marker byte.
  std::optional<Object> ReadObject(std::uint64_t object) const {
    auto at = ReadUnsigned(table_at_ + object * offset_size_, offset_size_);
    if (!at || *at >= bytes_.size()) return std::nullopt;
    const auto marker = static_cast<std::uint8_t>(bytes_[*at]);
    // The high nibble is the type and the low nibble the count, so marker 0x53 is a 3-character
    // one-byte string whose bytes start right after the marker.
    Object read{marker >> 4, std::uint64_t{marker} & 0x0F, *at + 1};
    if (read.count == 0x0F) {  // the count follows as an integer object of 2^n bytes
      auto int_marker = ReadUnsigned(read.payload_at, 1);
      if (!int_marker || (*int_marker >> 4) != 0x1 || (*int_marker & 0x0F) > 3) return std::nullopt;
      // Only counts of 1, 2, 4 or 8 bytes are accepted. An integer marker of 0x11 means a 2-byte
      // count, and the payload then starts past the marker and those 2 bytes.
      const std::uint64_t size = std::uint64_t{1} << (*int_marker & 0x0F);
      auto big_count = ReadUnsigned(read.payload_at + 1, size);
      if (!big_count) return std::nullopt;
      read.count = *big_count;
      read.payload_at += 1 + size;
    }
    return read;
  }

  // The first reference and the number of references of a container; {0, 0} for a scalar.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> Children(std::uint64_t object) const {
    const auto read = ReadObject(object);
    if (!read) return std::nullopt;
    const int type = read->type;
    const bool is_container = type == 0xA || type == 0xB || type == 0xC || type == 0xD;
    if (!is_container) return std::pair<std::uint64_t, std::uint64_t>{0, 0};
    std::uint64_t count = read->count;
    const std::uint64_t refs_at = read->payload_at;
    if (type == 0xD) {
      // The count is bounded before it is doubled, so the multiplication cannot overflow.
      if (count > bytes_.size()) return std::nullopt;
      count *= 2;  // keys, then values
    }
    // The whole reference array must lie inside the buffer; the check uses division to avoid
    // overflow.
    if (refs_at > bytes_.size() || count > (bytes_.size() - refs_at) / ref_size_) return std::nullopt;
    return std::pair{refs_at, count};
  }

  std::string_view bytes_;
  std::uint8_t offset_size_ = 0;
  std::uint8_t ref_size_ = 0;
  std::uint64_t object_count_ = 0;
  std::uint64_t top_object_ = 0;
  std::uint64_t table_at_ = 0;
};

// A NUL written raw or as a character reference ("&#0;", "&#x00;").
bool XmlTextHasZero(std::string_view xml) {
  if (xml.find('\0') != std::string_view::npos) return true;
  // Only a reference made entirely of zero digits counts: "&#0;" and "&#x0000;" match, while
  // "&#10;" and "&#;" do not.
  for (std::size_t at = 0; (at = xml.find("&#", at)) != std::string_view::npos;) {
    at += 2;
    if (at < xml.size() && (xml[at] == 'x' || xml[at] == 'X')) ++at;
    const std::size_t digits = at;
    while (at < xml.size() && xml[at] == '0') ++at;
    if (at > digits && at < xml.size() && xml[at] == ';') return true;
  }
  return false;
}

}  // namespace

bool PropertyListTextHasZero(std::string_view bytes) {
  // Both entry points choose the reader by the "bplist00" magic at the start of the bytes.
  if (bytes.starts_with(kBinaryMagic)) return BinaryPropertyList(bytes).TextHasZero();
  return XmlTextHasZero(bytes);
}

bool PropertyListNestingWithin(std::string_view bytes, int max_depth) {
  if (bytes.starts_with(kBinaryMagic)) return BinaryPropertyList(bytes).NestingWithin(max_depth);
  return XmlNestingWithin(bytes, max_depth);
}

}  // namespace pf
