// The saved color settings: a 99-character string of fixed-width decimal fields kept in the
// printer's preference domain, written at every Close and restored once while the lock was on.
#include <cstring>

#include "framework/preferences.h"
#include "panes/color/color_pane.h"

namespace vantorel::color {
namespace {

inline constexpr char kPrefModelName[] = "Model Name";
inline constexpr char kPrefRelease[] = "Release Number Color";
inline constexpr char kPrefColorSettings[] = "Color Settings";

// The saved text's buffer: 99 "F" and a terminating zero.
using SavedBuffer = std::array<char, kSavedSettingsLength + 1>;

SavedBuffer EmptyBuffer() {
  SavedBuffer buffer;
  buffer.fill('F');
  buffer.back() = '\0';
  return buffer;
}

// Where each option's field sits (width 2); the output profile field stays 00 in layouts
// without that control, trapping and sharpness are written by orvex only.
constexpr std::array<std::size_t, kColorOptionCount> kOptionOffsets = {
    2,   // ColorSync
    4,   // colour mode
    6,   // print priority
    10,  // neutral gray
    12,  // pure black (the entry)
    14,  // black overprint
    16,  // toner save
    8,   // image type
    18,  // source profile
    20,  // rendering intent
    24,  // screening
    26,  // CMYK simulation
    28,  // simulation profile
    22,  // output profile
    48,  // trapping
    50,  // sharpness
};
constexpr std::size_t kLockOffset = 0;
struct AdjustmentField {
  std::size_t offset, width;
  std::int32_t bias;  // stored as value + bias
};
constexpr std::array<AdjustmentField, 5> kAdjustmentFields = {{
    {30, 2, 0},    // on
    {32, 4, 180},  // hue
    {36, 4, 50},   // saturation
    {40, 4, 50},   // brightness
    {44, 4, 0},    // tint
}};
// talvic writes and reads the fields before this offset only.
constexpr std::size_t kTalvicEnd = 48;

const char* ReleaseNumber(const ColorContext& context) { return context.talvic ? "1.01" : "1.00"; }

bool Written(const ColorContext& context, std::size_t offset) { return !context.talvic || offset < kTalvicEnd; }

std::array<std::int16_t, 5> AdjustmentValues(const ColorAdjustment& a) {
  return {a.on, a.hue, a.saturation, a.brightness, a.tint};
}

}  // namespace

void ConvertNumString(char* buffer, std::size_t length, std::size_t offset, std::size_t width, std::int32_t value) {
  if (!buffer || width < 1 || width > 4 || length == 0 || offset + width >= length) return;
  if (value < 0) {
    std::memset(buffer + offset, 'F', width);
    return;
  }
  for (std::size_t i = width; i-- > 0;) {
    buffer[offset + i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

std::int32_t ConvertInteger(const char* buffer, std::size_t length, std::size_t offset, std::size_t width) {
  if (!buffer || width == 0 || width > 4 || length == 0 || offset + width >= length) return -1;
  std::int32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const char c = buffer[offset + i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

void CheckPreference(ColorContext& context) {
  PanePreferences prefs(context.preferenceDomain);
  const PreferenceStamp stamp{kPrefModelName, kPrefRelease, ReleaseNumber(context)};
  CheckPreferenceStamp(prefs, stamp, context.modelName, true,
                       [](PanePreferences& reset) { reset.Remove(kPrefColorSettings); });
}

void LoadSavedOverrides(ColorContext& context) {
  SavedOverrides& saved = context.saved;
  saved.Clear();
  const std::optional<std::string> text = PanePreferences(context.preferenceDomain).GetString(kPrefColorSettings);
  if (!text) return;
  SavedBuffer buffer = EmptyBuffer();
  std::memcpy(buffer.data(), text->data(), std::min(text->size(), kSavedSettingsLength));
  const auto field = [&](std::size_t offset, std::size_t width) {
    return static_cast<std::int16_t>(ConvertInteger(buffer.data(), buffer.size(), offset, width));
  };
  saved.lock = field(kLockOffset, 2);
  // Only a lock that was on brings the rest back, and only where the lock button exists.
  if (saved.lock == 0 || !context.rules->lockButton) return;
  for (std::size_t i = 0; i < kColorOptionCount; ++i) {
    if (Written(context, kOptionOffsets[i])) saved.options[i] = field(kOptionOffsets[i], 2);
  }
  for (std::size_t i = 0; i < kAdjustmentFields.size(); ++i) {
    const AdjustmentField& f = kAdjustmentFields[i];
    const std::int16_t value = field(f.offset, f.width);
    saved.adjustment[i] = value < 0 ? std::int16_t{-1} : static_cast<std::int16_t>(value - f.bias);
  }
}

std::string SavedSettingsText(const ColorContext& context) {
  SavedBuffer buffer = EmptyBuffer();
  const auto put = [&](std::size_t offset, std::size_t width, std::int32_t value) {
    if (Written(context, offset)) ConvertNumString(buffer.data(), buffer.size(), offset, width, value);
  };
  put(kLockOffset, 2, pf::GetControlValue(context.controls.lock));
  for (std::size_t i = 0; i < kColorOptionCount; ++i) {
    const auto option = static_cast<ColorOption>(i);
    put(kOptionOffsets[i], 2, context.options[i].handled ? OptionValue(context, option) : 0);
  }
  const auto values = AdjustmentValues(context.adjustment);
  for (std::size_t i = 0; i < kAdjustmentFields.size(); ++i) {
    const AdjustmentField& f = kAdjustmentFields[i];
    put(f.offset, f.width, values[i] + f.bias);
  }
  return std::string(buffer.data(), kSavedSettingsLength);
}

void SaveColorSettings(const ColorContext& context) {
  PanePreferences prefs(context.preferenceDomain);
  prefs.Set(kPrefColorSettings, pf::Value(SavedSettingsText(context)));
  prefs.Synchronize();
}

}  // namespace vantorel::color
