#pragma once
// The Color pane: ColorSync, colour mode, print priority, neutral gray, pure black, black
// overprint, toner save, image type with its presets, the advanced colour options and the
// colour adjustment, written as PPD options into the print settings. Four layouts (full for
// orvex; extended, OEM and standard for talvic) differ in their windows, controls and rules;
// they are data (color_layouts.cpp), not branches.
//
//   color_pane.h/.cpp            the record, the option and control tables, Initialize and Close
//   color_layouts.cpp            the layouts: windows, which controls exist, rule constants, presets
//   color_saved_settings.cpp     the saved color settings string and the preference version check
//   color_sync.cpp               reading and writing the print settings
//   color_rules.cpp              dimming and forcing rules, the pane's handlers, the lock
//   color_summary.cpp            the summary rows
//   color_details_dialog.cpp     the advanced color settings dialog
//   color_adjust_dialog.cpp      the colour adjustment dialog; color_preview.cpp its recolouring
//   quartz_filter.cpp            the Quartz filter file that carries the adjustment
//   color_bundle.cpp             the bundle module of each family (constants and ThisPane)
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "framework/controls.h"
#include "framework/life_token.h"
#include "framework/nib_window.h"
#include "framework/pane_adapter.h"
#include "framework/pane_event_handlers.h"
#include "framework/ppd_access.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel {

inline constexpr pf::OSType kColorSignature = pf::FourCC("psco");
inline constexpr pf::OSType kColorDetailsSignature = pf::FourCC("psc1");

// The PPD options, in the order the settings are read and written.
enum ColorOption : std::size_t {
  kColorSyncOption,   // ARColorSync
  kColorModeOption,   // ARCMode
  kPriorityOption,    // ARCPPriority
  kGrayOption,        // ARCNGray
  kPureBlackOption,   // ARCPureB
  kOverprintOption,   // ARCOverp
  kSaveTonerOption,   // ARSaveToner
  kImageTypeOption,   // ARCOType
  kSourceProfileOption,  // ARCSProfile
  kIntentOption,         // ARCIntent
  kScreeningOption,      // ARCScreen
  kCMYKOption,           // ARCCMYKS
  kSimProfileOption,     // ARCSimProfile
  kOutputProfileOption,  // ARCOProfile
  kTrappingOption,       // ARCTrapping
  kSharpnessOption,      // ARCSharpness
  kColorOptionCount,
};

enum class ColorLayout : std::uint8_t { kFull, kExtended, kOem, kStandard };

// One image type's presets: values of the advanced value controls and of the pane's controls;
// 0 leaves a control as it is, on/off are written 2/1 for check boxes.
struct ImageTypePreset {
  std::int32_t imageType = 0;
  std::int32_t sourceProfile = 0, outputProfile = 0, intent = 0, screening = 0;
  std::int32_t pureBlack = 0, overprint = 0, grayPopup = 0, cmyk = 0, simProfile = 0;  // check boxes: 2 on, 1 off
};

// What a layout fixes: its windows, which controls exist, and its rule constants.
struct ColorLayoutRules {
  ColorLayout layout;
  const char* paneWindow;
  const char* detailsWindow;
  std::uint32_t variant;   // its bit in the control tables (LayoutBit)
  bool wide;               // full or extended
  bool lockButton;         // 50 and 55; also: saved settings are restored
  bool graySlider;         // 510, 515, 520; else the gray popup 505
  bool pureBlackSlider;    // the full layout's pure black slider group; else the check box 600
  bool outputProfile;      // 2700, 2705
  bool trappingSharpness;  // 2800, 2900, 2905 (orvex)
  std::int32_t forcedPriority;       // the print priority item that toner save (and colour mode 3) force
  bool colorMode3Priority;           // colour mode item 3 forces and dims print priority
  bool colorMode3TonerAdvanced;      // colour mode item 3 or toner save dims the advanced button
  std::int32_t manualImageType;      // the image type item without presets
  std::span<const ImageTypePreset> presets;
};

const ColorLayoutRules& LayoutRules(ColorLayout layout);
// The layout's bit in the control tables' variants.
constexpr std::uint32_t LayoutBit(ColorLayout layout) { return 1u << static_cast<std::uint32_t>(layout); }

// A PPD option of the pane.
struct ColorOptionState : PaneOptionState {
  bool handled = false;       // this layout has its control (and a UI list was built)
  std::string title;          // entry 0's option text
  std::string defaultChoice;  // the PPD's default choice keyword
};

// The pane window's controls ('psco'); those a layout lacks stay null.
struct ColorControls {
  pf::ControlRef lock = nullptr;              // 50
  pf::ControlRef lockCaption = nullptr;       // 55
  pf::ControlRef colorSync = nullptr;        // 100
  pf::ControlRef colorModeLabel = nullptr;   // 200
  pf::ControlRef colorMode = nullptr;        // 205
  pf::ControlRef priorityLabel = nullptr;    // 300
  pf::ControlRef priority = nullptr;         // 305
  pf::ControlRef grayLabel = nullptr;        // 500
  pf::ControlRef grayPopup = nullptr;        // 505
  pf::ControlRef grayCaptionLow = nullptr;   // 510
  pf::ControlRef grayCaptionHigh = nullptr;  // 515
  pf::ControlRef graySlider = nullptr;       // 520
  pf::ControlRef pureBlack = nullptr;        // 600: check box, or the full layout's label
  pf::ControlRef pureBlackCaptionLow = nullptr;   // 630 (full)
  pf::ControlRef pureBlackCaptionHigh = nullptr;  // 635 (full)
  pf::ControlRef pureBlackSlider = nullptr;       // 640 (full)
  pf::ControlRef overprint = nullptr;        // 610
  pf::ControlRef saveToner = nullptr;        // 620
  pf::ControlRef adjustButton = nullptr;     // 650
  pf::ControlRef imageTypeLabel = nullptr;   // 700
  pf::ControlRef imageType = nullptr;        // 705
  pf::ControlRef advancedButton = nullptr;   // 800
  // The advanced value controls: they hold the advanced settings.
  pf::ControlRef cmyk = nullptr;             // 2500, a check box group
  pf::ControlRef simProfileLabel = nullptr;  // 2600 inside 2500
  pf::ControlRef simProfile = nullptr;       // 2605 inside 2500
  pf::ControlRef intentLabel = nullptr;      // 2300
  pf::ControlRef intent = nullptr;           // 2305
  pf::ControlRef sourceLabel = nullptr;      // 2200
  pf::ControlRef source = nullptr;           // 2205
  pf::ControlRef outputLabel = nullptr;      // 2700
  pf::ControlRef output = nullptr;           // 2705
  pf::ControlRef screeningLabel = nullptr;   // 2400
  pf::ControlRef screening = nullptr;        // 2405
  pf::ControlRef trapping = nullptr;         // 2800
  pf::ControlRef sharpnessLabel = nullptr;   // 2900
  pf::ControlRef sharpness = nullptr;        // 2905
  // Captions whose localised nib titles label the adjustment (dialog and summary).
  pf::ControlRef adjustCaption = nullptr;      // 3000
  pf::ControlRef hueCaption = nullptr;         // 3100
  pf::ControlRef saturationCaption = nullptr;  // 3200
  pf::ControlRef brightnessCaption = nullptr;  // 3300
  std::string adjustTitle, hueTitle, saturationTitle, brightnessTitle;
};

// The colour adjustment: on, hue (-180..180), saturation and brightness (-50..50), tint.
struct ColorAdjustment {
  std::int16_t on = 0, hue = 0, saturation = 0, brightness = 0, tint = 0;
};

// Saved settings that the next reading Sync takes instead of the ticket, once; -1 is none.
struct SavedOverrides {
  std::int16_t lock = -1;
  std::array<std::int16_t, kColorOptionCount> options;
  std::array<std::int16_t, 5> adjustment;  // on, hue, saturation, brightness, tint
  SavedOverrides() { Clear(); }
  void Clear() {
    lock = -1;
    options.fill(-1);
    adjustment.fill(-1);
  }
};

class ColorDetailsDialog;
class ColorAdjustDialog;

// One per pane instance, made by Prologue and freed by Terminate.
struct ColorContext : PaneBase {
  ColorContext();
  ~ColorContext();  // ends an open advanced dialog's loop first

  OSStatus Initialize(pf::ControlRef parent, pf::PrintSession& session);
  OSStatus ReadSettings(PaneSettings& settings);
  OSStatus WriteSettings(PaneSettings& settings);
  OSStatus Summary(SummaryRows& rows);
  OSStatus Close();  // saves the color settings

  const ColorLayoutRules* rules = nullptr;
  bool oem = false;
  bool option8 = false;  // orvex: the hard disk profiles exist
  std::string preferenceDomain;
  pf::WindowRef window = nullptr;
  pf::ControlRef parentPane = nullptr;
  std::array<ColorOptionState, kColorOptionCount> options;
  ColorControls controls;
  ColorAdjustment adjustment;
  SavedOverrides saved;
  std::unique_ptr<ColorDetailsDialog> details;  // while the advanced dialog is open
  std::unique_ptr<ColorAdjustDialog> adjust;     // while the adjustment dialog is open
  PaneEventHandlers handlers;                   // removed when the context goes
  LifeToken life;                               // lets a running dialog see the pane go
};

namespace color {

inline constexpr char kNibName[] = "Color";

inline constexpr char kOemManufacturer[] = "TIVEN";

// The option keyword of each option.
inline constexpr std::array<const char*, kColorOptionCount> kOptionKeywords = {
    "ARColorSync", "ARCMode",   "ARCPPriority", "ARCNGray",      "ARCPureB",    "ARCOverp",
    "ARSaveToner", "ARCOType",  "ARCSProfile",  "ARCIntent",     "ARCScreen",   "ARCCMYKS",
    "ARCSimProfile", "ARCOProfile", "ARCTrapping", "ARCSharpness"};

// Whether an option's value is a check box value (entry n is value n); else an item or slider
// position (entry n is value n + 1).
bool IsCheckOption(ColorOption option);

// The option's value as the pane holds it (a check box value or an item), and setting it.
std::int32_t OptionValue(const ColorContext& context, ColorOption option);
void SetOptionValue(ColorContext& context, ColorOption option, std::int32_t value);
// The control that holds the option's value in this layout (null when none).
pf::ControlRef OptionControl(const ColorContext& context, ColorOption option);

// ---- saved color settings (color_saved_settings.cpp) ----
inline constexpr std::size_t kSavedSettingsLength = 99;
// Writes value into buffer[offset .. offset + width - 1] as width decimal digits (value modulo
// 10^width), or width "F" for a negative value. Nothing unless 1 <= width <= 4, length != 0 and
// offset + width < length.
void ConvertNumString(char* buffer, std::size_t length, std::size_t offset, std::size_t width, std::int32_t value);
// The decimal number at buffer[offset .. offset + width - 1]; -1 when a character is not a digit
// or the arguments are out of range as above.
std::int32_t ConvertInteger(const char* buffer, std::size_t length, std::size_t offset, std::size_t width);
// The preference version check and the saved overrides of Initialize.
void CheckPreference(ColorContext& context);
void LoadSavedOverrides(ColorContext& context);
// The saved color settings from the current controls and adjustment; stored at Close.
std::string SavedSettingsText(const ColorContext& context);
void SaveColorSettings(const ColorContext& context);

// A control's value (0 for a control the layout lacks), and dimming it.
inline std::int32_t Item(pf::ControlRef control) { return pf::GetControlValue(control); }
inline void Dim(pf::ControlRef control, bool dimmed) { EnableControl(control, !dimmed); }

// Makes a dialog in the context's `slot` and runs it (RunPaneDialog: the pane may go while it
// runs); 0 or the failure of making it.
template <class Dialog>
pf::OSStatus RunColorDialog(ColorContext& context, std::unique_ptr<Dialog> ColorContext::*slot) {
  context.*slot = std::make_unique<Dialog>(context);
  return RunPaneDialog(context.*slot, context.life);
}

// ---- rules and handlers (color_rules.cpp) ----
bool Locked(const ColorContext& context);
void ApplyLockState(ColorContext& context);
pf::OSStatus saveSettingsButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus ColorSyncEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus colorModeMenuEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus printModeMenuEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus neutralGraySliderEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus neutralGrayMenuEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus saveTonerCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus ColorAdjustEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus imageTypeMenuEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus detailsEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);

// ---- the advanced color settings dialog (color_details_dialog.cpp) ----
// Builds, shows and runs the dialog until OK or Cancel; 0 or the first failure.
pf::OSStatus CreateDetailsDialog(ColorContext& context);

}  // namespace color
}  // namespace vantorel
