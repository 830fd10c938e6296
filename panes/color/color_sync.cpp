// Reading the print settings into the controls and writing them back. The PPD options go into
// the PPD dictionary; the colour adjustment lives at the ticket's top level, locked under the
// pane's ticket client.
#include <algorithm>
#include <cstdlib>

#include "framework/settings.h"
#include "panes/color/color_pane.h"
#include "panes/color/quartz_filter.h"
#include "platform/user/login_user.h"

namespace vantorel {
namespace color {
namespace {

inline constexpr char kSaveSettingsKey[] = "color.saveSettings";
// Top-level ticket items.
inline constexpr std::array<const char*, 4> kAdjustmentItems = {
    "vantorel.print.PrintSettings.colorAdjust.on", "vantorel.print.PrintSettings.colorAdjust.hue",
    "vantorel.print.PrintSettings.colorAdjust.saturation", "vantorel.print.PrintSettings.colorAdjust.brightness"};
inline constexpr char kTintItem[] = "vantorel.print.PrintSettings.colorAdjust.tint";
inline constexpr char kQuartzFilterItem[] = "com.apple.print.PrintSettings.QuartzFilter";
// The client under which the pane stores its top-level items: a fixed identifier of the
// deployment, the same in both families.
inline constexpr char kTicketClientId[] = "6C1D5E0A-3B8F-4E27-9A41-2F7D8C0B5E93";

// The range of each adjustment value (on, hue, saturation, brightness). Settings from elsewhere
// can hold anything; out-of-range values would reach the filter file and the summary as they are.
inline constexpr std::array<std::pair<long, long>, 4> kAdjustmentRanges = {
    {{-32768, 32767}, {-180, 180}, {-50, 50}, {-50, 50}}};

std::int16_t ClampedAdjustmentValue(std::size_t item, long value) {
  return static_cast<std::int16_t>(std::clamp(value, kAdjustmentRanges[item].first, kAdjustmentRanges[item].second));
}

// The ticket is trusted only when its PPD dictionary holds the output profile exactly when the
// printer offers it: a ticket made for another printer is ignored.
bool TicketTrusted(const ColorContext& context, const pf::PPDDictionary& ppd) {
  return context.options[kOutputProfileOption].present == ppd.contains(kOptionKeywords[kOutputProfileOption]);
}

// The option's value from the ticket (when trusted), else its default; an override wins.
std::int32_t ReadOptionValue(ColorContext& context, ColorOption option, const pf::PPDDictionary& ppd, bool trusted) {
  const ColorOptionState& state = context.options[option];
  const std::int32_t item_offset = IsCheckOption(option) ? 0 : 1;
  std::int32_t value = state.defaultEntry + item_offset;
  if (trusted && state.present) {
    if (const auto found = ppd.find(kOptionKeywords[option]); found != ppd.end()) {
      const int entry = FindPPDKeyPairsMatch(state.list, kOptionKeywords[option], found->second);
      if (entry >= 0) value = entry + item_offset;
    }
  }
  std::int16_t& saved = context.saved.options[option];
  if (saved != -1) value = saved;
  saved = -1;
  // Without the hard disk, the hard disk profiles (each profile's last item) cannot be used.
  const bool hard_disk_profile =
      option == kSourceProfileOption || option == kSimProfileOption || option == kOutputProfileOption;
  if (!context.talvic && !context.option8 && hard_disk_profile && value == state.count)
    value = state.defaultEntry + item_offset;
  return value;
}

// The entry the control's value picks.
int EntryOf(const ColorContext& context, ColorOption option) {
  return OptionValue(context, option) - (IsCheckOption(option) ? 0 : 1);
}

void WriteOption(const ColorContext& context, ColorOption option, pf::PPDDictionary& ppd) {
  const ColorOptionState& state = context.options[option];
  const char* keyword = kOptionKeywords[option];
  if (!state.present) {
    ppd.erase(keyword);
    return;
  }
  // An option the layout has no control for keeps the printer's default, so that the ticket
  // still passes the trust check when it is read back.
  if (!state.handled) {
    MyCFDictSetAsciiCStrValue(&ppd, keyword, state.defaultChoice.c_str());
    return;
  }
  const int entry = EntryOf(context, option);
  if (entry < 0 || static_cast<std::size_t>(entry) >= state.list.size()) return;
  MyCFDictSetAsciiCStrValue(&ppd, keyword, state.list[entry][kUIChoiceKeyword].c_str());
}

}  // namespace
}  // namespace color

OSStatus ColorContext::ReadSettings(PaneSettings& settings) {
  using namespace color;
  const bool trusted = TicketTrusted(*this, settings.ppd);
  const SettingsReader reader(settings.ppd);

  std::int32_t lock = trusted ? static_cast<std::int32_t>(reader.Number(kSaveSettingsKey).value_or(0)) : 0;
  if (saved.lock != -1) lock = saved.lock;
  saved.lock = -1;
  if (controls.lock) {
    // Set to the opposite first, so that the lock's handler runs whatever the value was.
    pf::SetControlValue(controls.lock, lock == 0 ? 1 : 0);
    pf::SetControlValue(controls.lock, lock);
  }

  for (std::size_t i = 0; i < kColorOptionCount; ++i) {
    const auto option = static_cast<ColorOption>(i);
    if (!options[i].handled) continue;
    SetOptionValue(*this, option, ReadOptionValue(*this, option, settings.ppd, trusted));
  }

  OSStatus status = kNoErr;
  std::array<std::int16_t, 4> values{};
  for (std::size_t i = 0; i < kAdjustmentItems.size(); ++i) {
    std::string text;
    if (trusted && pf::PMTicketContainsItem(settings.ticket, 0, 0, kAdjustmentItems[i])) {
      const OSStatus read = pf::PMTicketGetCFString(settings.ticket, 0, 0, kAdjustmentItems[i], &text);
      if (read == kNoErr)
        values[i] = ClampedAdjustmentValue(i, std::strtol(text.c_str(), nullptr, 10));
      else
        status = read;
    }
    if (saved.adjustment[i] != -1) values[i] = ClampedAdjustmentValue(i, saved.adjustment[i]);
    saved.adjustment[i] = -1;
  }
  adjustment = ColorAdjustment{values[0], values[1], values[2], values[3], 0};
  if (saved.adjustment[4] != -1) adjustment.tint = saved.adjustment[4];
  saved.adjustment[4] = -1;

  ColorSyncEventHandler(nullptr, nullptr, this);
  colorModeMenuEventHandler(nullptr, nullptr, this);
  saveTonerCheckBoxEventHandler(nullptr, nullptr, this);
  imageTypeMenuEventHandler(nullptr, nullptr, this);
  return status;
}

OSStatus ColorContext::WriteSettings(PaneSettings& settings) {
  using namespace color;
  SettingsWriter writer(settings.ppd);
  writer.Set(kSaveSettingsKey, std::string("0"));
  for (std::size_t i = 0; i < kColorOptionCount; ++i) {
    const auto option = static_cast<ColorOption>(i);
    // Trapping and sharpness belong to orvex: talvic leaves whatever the ticket holds.
    if ((option == kTrappingOption || option == kSharpnessOption) && talvic) continue;
    WriteOption(*this, option, settings.ppd);
  }

  pf::PMPrinter printer = nullptr;
  const OSStatus printer_status = pf::PMSessionGetCurrentPrinter(&settings.session, &printer);
  const pf::PMTicketRef ticket = settings.ticket;
  pf::PMTicketSetCFString(ticket, kTicketClientId, kAdjustmentItems[0], adjustment.on ? "1" : "0", true);
  if (printer_status != kNoErr) return printer_status;
  // An adjustment that is off leaves the filter and the other adjustment items as they are.
  if (!adjustment.on) return kNoErr;

  OSStatus unlock_status = kNoErr;
  const std::string* queue = pf::PMPrinterGetID(printer);
  const QuartzFilterInput input{queue ? *queue : std::string{}, adjustment.hue, adjustment.saturation,
                                adjustment.brightness, adjustment.tint};
  const auto url = CreateMyQuartzFilter(bundle, input, pf::LoginUserHome());
  // Another pane's lock on the item must not keep the new filter out, nor an earlier filter stay
  // named when this one could not be written: the job would print with the wrong adjustment.
  if (pf::PMTicketIsItemLocked(ticket, kQuartzFilterItem))
    unlock_status = pf::PMTicketUnlockItem(ticket, constants->factory_uuid, kQuartzFilterItem);
  if (url)
    pf::PMTicketSetCFString(ticket, kTicketClientId, kQuartzFilterItem, *url, true);
  else
    pf::PMTicketRemoveItem(ticket, kQuartzFilterItem);
  const std::array<std::pair<const char*, std::int16_t>, 4> values = {{{kAdjustmentItems[1], adjustment.hue},
                                                                         {kAdjustmentItems[2], adjustment.saturation},
                                                                         {kAdjustmentItems[3], adjustment.brightness},
                                                                         {kTintItem, adjustment.tint}}};
  for (const auto& [item, value] : values)
    pf::PMTicketSetCFString(ticket, kTicketClientId, item, std::to_string(value), true);
  return unlock_status;
}

}  // namespace vantorel
