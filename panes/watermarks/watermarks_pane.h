#pragma once
// The Watermarks pane: a text watermark on or off, its text (a PPD preset or the user's own),
// font (a PPD font or a system font), size, angle, pages, outline, transparency and colour,
// written into the print settings as PPD options and five keys of the pane's own.
//
//   watermarks_pane.h/.cpp       the record, the option and control tables, Initialize, Open
//   watermark_forms.h/.cpp       the settings' text forms, custom colour text, preview colours
//   watermarks_font_menu.cpp     the font popup: PPD fonts, then the system's TrueType fonts
//   watermarks_sync.cpp          reading and writing the print settings
//   watermarks_handlers.cpp      the interlocks, text popup and field, sliders, colour popup and sample
//   watermarks_summary.cpp       the summary rows
//   watermarks_bundle.cpp        the bundle module of each family (constants and ThisPane)
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/controls.h"
#include "framework/pane_adapter.h"
#include "framework/pane_event_handlers.h"
#include "framework/ppd_access.h"
#include "panes/watermarks/watermark_forms.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel {

inline constexpr pf::OSType kWatermarksSignature = pf::FourCC("pswm");

// The PPD options, in the order of the pane's lists.
enum WatermarkOption : std::size_t {
  kOnOffOption,        // ARwmOnOff
  kTextOption,         // ARwmText
  kFontOption,         // ARwmFont
  kSizeOption,         // ARwmSize (title only)
  kAngleOption,        // ARwmAngle (title only)
  kPagesOption,        // ARwmLocation
  kOutlineOption,      // ARwmOutline
  kTransparentOption,  // ARwmTransparent
  kColorOption,        // ARwmColor (optional for orvex)
  kWatermarkOptionCount,
};

using WatermarkOptionState = PaneOptionState;

// ControlIDs ('pswm'). All but 100 and 262 are found by number inside their group.
enum WatermarksControlNumber : std::int32_t {
  kWatermarkCheckBoxID = 100,
  kWatermarkGroupID = 200,
  kTextLabelID = 210,
  kTextPopupID = 213,
  kTextFieldID = 215,
  kEnglishOnlyID = 217,
  kSizeLabelID = 220,
  kSizeValueID = 223,
  kSizeSliderID = 225,
  kAngleLabelID = 230,
  kAngleValueID = 233,
  kAngleSliderID = 235,
  kFontLabelID = 240,
  kFontPopupID = 243,
  kColorLabelID = 260,
  kColorPopupID = 261,
  kColorSampleID = 262,
  kOutlineCheckBoxID = 270,
  kPagesCheckBoxID = 280,
  kTransparencyBoxID = 300,
  kTransparencyRadioID = 303,
};

struct WatermarksControls {
  pf::ControlRef watermark = nullptr;     // 100, check box group
  pf::ControlRef group = nullptr;         // 200
  pf::ControlRef textLabel = nullptr;     // 210
  pf::ControlRef textPopup = nullptr;     // 213
  pf::ControlRef text = nullptr;          // 215
  pf::ControlRef englishOnly = nullptr;   // 217
  pf::ControlRef sizeLabel = nullptr;     // 220
  pf::ControlRef sizeValue = nullptr;     // 223
  pf::ControlRef sizeSlider = nullptr;    // 225
  pf::ControlRef angleLabel = nullptr;    // 230
  pf::ControlRef angleValue = nullptr;    // 233
  pf::ControlRef angleSlider = nullptr;   // 235
  pf::ControlRef fontLabel = nullptr;     // 240
  pf::ControlRef fontPopup = nullptr;     // 243
  pf::ControlRef colorLabel = nullptr;    // 260
  pf::ControlRef colorPopup = nullptr;    // 261
  pf::ControlRef outline = nullptr;       // 270
  pf::ControlRef pages = nullptr;         // 280
  pf::ControlRef transparencyBox = nullptr;  // 300
  pf::ControlRef transparency = nullptr;     // 303, four radio buttons
  pf::ControlRef colorSample = nullptr;      // 262, painted by the pane
};

// One per pane instance, made by Prologue and freed by Terminate.
struct WatermarksContext : PaneBase {
  ~WatermarksContext();  // the sliders' live action goes with the context

  OSStatus Initialize(pf::ControlRef parent, pf::PrintSession& session);
  OSStatus ReadSettings(PaneSettings& settings);
  OSStatus WriteSettings(PaneSettings& settings);
  OSStatus Summary(SummaryRows& rows);
  OSStatus Open();

  pf::WindowRef window = nullptr;
  pf::ControlRef userPane = nullptr;
  std::array<WatermarkOptionState, kWatermarkOptionCount> options;
  WatermarksControls controls;
  std::optional<std::string> savedCustomText;
  std::int32_t currentTextItem = 0;
  std::int16_t ppdFontCount = 0;  // the PPD's font items at the top of the font menu
  bool fontMenuMade = false;       // MakeFontMenu made the popup's menu
  bool systemFontsListed = false;  // AppendSystemFonts has run
  watermarks::RGBColor16 color{65535, 0, 0};
  pf::FMFont font = pf::kInvalidFont;
  pf::FMFontFamily fontFamily = 0;
  pf::FMFontStyle fontStyle = 0;
  bool chinese = false;  // the PPD's language version is "Chinese"
  PaneEventHandlers handlers;  // removed when the context goes
};

namespace watermarks {

inline constexpr char kNibName[] = "Watermarks";
inline constexpr char kPaneWindowName[] = "Window";
inline constexpr char kCustomTextKey[] = "(Custom)";
inline constexpr char kCustomColorKey[] = "Custom...";
inline constexpr char kCustomSummaryKey[] = "Custom";
inline constexpr char kEnglishOnlyKey[] = "(English Only)";
inline constexpr char kColorPromptKey[] = "Select a new palette color.";

inline constexpr std::array<const char*, kWatermarkOptionCount> kOptionKeywords = {
    "ARwmOnOff", "ARwmText", "ARwmFont", "ARwmSize", "ARwmAngle", "ARwmLocation", "ARwmOutline", "ARwmTransparent",
    "ARwmColor"};

// The pane's own keys (after "vantorel.print.PrintSettings.").
inline constexpr char kCustomKey[] = "watermarks.custom";
inline constexpr char kTextKey[] = "watermarks.text";
inline constexpr char kFontKey[] = "watermarks.font";
inline constexpr char kSizeKey[] = "watermarks.size";
inline constexpr char kAngleKey[] = "watermarks.angle";
inline constexpr char kColorKey[] = "watermarks.color";

inline constexpr std::int32_t kDefaultSize = 48;
inline constexpr std::int32_t kDefaultAngleSlider = 9;  // 45 degrees

bool HasColorList(const WatermarksContext& context);
// The text popup's last item, "(Custom)".
std::int32_t CustomTextItem(const WatermarksContext& context);
bool CustomTextShown(const WatermarksContext& context);
// Whether the font popup shows a system font (an item after the PPD's fonts).
bool SystemFontShown(const WatermarksContext& context);
// The text of a popup's item; empty when there is none.
std::string ItemText(pf::ControlRef popup, std::int32_t item);

// ---- the font menu (watermarks_font_menu.cpp) ----
// The font popup's menu with the PPD's fonts; paramErr when it cannot be made.
pf::OSStatus MakeFontMenu(WatermarksContext& context);
// Appends the system's fonts after the PPD's and keeps only TrueType ones (or those whose format
// cannot be told) with a non-empty 'head' table whose name no PPD font item has (ignoring case).
// Done once, when the pane is first shown or the settings name a font: reading the system's font
// configuration costs more than the rest of the dialog's opening. paramErr without the PPD's
// menu, else the standard font menu's status.
pf::OSStatus AppendSystemFonts(WatermarksContext& context);
// Whether a system font item is kept, by its font and the PPD's font item texts.
bool KeepSystemFont(pf::FMFont font, const std::string& item_text, const std::vector<std::string>& ppd_fonts);
// The font's full name: the English full name of the Macintosh platform (Roman script), else
// that of the Microsoft platform (US English, Unicode); as UTF-8, none when it has neither.
std::optional<std::string> FontFullName(pf::FMFont font);
// The font whose full name that rule gives is `name`; none when no installed font has it.
std::optional<pf::FMFont> FontWithFullName(const std::string& name);
// The first system-font item whose font is `font`; none when no item shows it.
std::optional<std::int32_t> SystemFontItem(const WatermarksContext& context, pf::FMFont font);
// Takes the family, style and font of the item the font popup shows (a system font item), as
// the font popup's handler does; false (nothing changed) for a PPD font item.
bool TakeShownFont(WatermarksContext& context);

// ---- handlers and interlocks (watermarks_handlers.cpp) ----
void ApplyWatermarkOnOff(WatermarksContext& context);
void changeTransparentCheckBox(WatermarksContext& context);
void RestyleTextField(WatermarksContext& context);
void SendControlEventDraw(pf::ControlRef control);
void SliderFeedbackProc(pf::ControlRef control, pf::ControlPartCode part);
inline constexpr pf::EventHandlerUPP watermarkCheckBoxEventHandler =
    StepHandler<WatermarksContext, ApplyWatermarkOnOff>;
inline constexpr pf::EventHandlerUPP outlineCheckBoxEventHandler =
    StepHandler<WatermarksContext, changeTransparentCheckBox>;
pf::OSStatus textPopupEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus fontPopupEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus textEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus ColorSampleDrawEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus WatermarksEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);

}  // namespace watermarks
}  // namespace vantorel
