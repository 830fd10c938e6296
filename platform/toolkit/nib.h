#pragma once
// Nib files: the XML window descriptions described in NIB_FORMAT.md, one nib per file,
// found in a bundle's Resources as <name>.nib.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/toolkit/windows.h"

namespace pf {

class Bundle;

class NibReference {
 public:
  // Parses a whole nib; nullptr with *error set ("line 12: unknown control kind \"knob\"").
  static std::unique_ptr<NibReference> Parse(std::string_view xml, std::string* error);
  static std::unique_ptr<NibReference> Load(const std::filesystem::path& path, std::string* error);

  const std::map<std::string, WindowSpec>& windows() const { return windows_; }
  const WindowSpec* FindWindow(const std::string& name) const;

 private:
  std::map<std::string, WindowSpec> windows_;
};
using IBNibRef = std::unique_ptr<NibReference>;

// Opens <bundle>/Contents/Resources/<nib_name>.nib. kIBCarbonRuntimeCantFindNibFile when the
// bundle has no such nib (or bundle is null), kNibMalformedErr when the file does not parse.
// The reason goes to *error when given, and to LastNibError() always.
OSStatus CreateNibReferenceWithCFBundle(const Bundle* bundle, const std::string& nib_name, IBNibRef* out,
                                        std::string* error = nullptr);
OSStatus CreateNibReferenceFromFile(const std::filesystem::path& path, IBNibRef* out,
                                    std::string* error = nullptr);
// A new window from the nib's description; kIBCarbonRuntimeCantFindObject for an unknown name.
OSStatus CreateWindowFromNib(const IBNibRef& nib, const std::string& window_name, WindowRef* out,
                             std::string* error = nullptr);
inline void DisposeNibReference(IBNibRef& nib) { nib.reset(); }
const std::string& LastNibError();

}  // namespace pf
