// The four layouts as data: windows, which controls exist, the rule constants and the image-type
// presets. Check box values in the presets: 2 on, 1 off, 0 unchanged.
#include "panes/color/color_pane.h"

namespace vantorel {
namespace {

// Designated initialisers leave unnamed fields zero. For example, the full presets never name
// pureBlack, so pure black is left unchanged.
constexpr std::int32_t kOn = 2, kOff = 1;

// Six presets for image types 1 to 6; the manual type 7 has none. Types 4 and 5 also select source
// profile 4, and every preset selects simulation profile 1 and turns CMYK off.
constexpr ImageTypePreset kFullPresets[] = {
    {.imageType = 1, .outputProfile = 1, .intent = 2, .overprint = kOn, .cmyk = kOff, .simProfile = 1},
    {.imageType = 2, .outputProfile = 1, .intent = 2, .overprint = kOn, .cmyk = kOff, .simProfile = 1},
    {.imageType = 3, .outputProfile = 1, .intent = 2, .overprint = kOn, .cmyk = kOff, .simProfile = 1},
    {.imageType = 4, .sourceProfile = 4, .outputProfile = 1, .intent = 4, .overprint = kOn, .cmyk = kOff,
     .simProfile = 1},
    {.imageType = 5, .sourceProfile = 4, .outputProfile = 1, .intent = 3, .overprint = kOn, .cmyk = kOff,
     .simProfile = 1},
    {.imageType = 6, .outputProfile = 1, .intent = 3, .overprint = kOn, .cmyk = kOff, .simProfile = 1},
};

// Like the full presets, but types 4 to 6 select source profile 2. Each preset also turns pure
// black on and sets no simulation profile.
constexpr ImageTypePreset kExtendedPresets[] = {
    {.imageType = 1, .outputProfile = 1, .intent = 2, .pureBlack = kOn, .overprint = kOn, .cmyk = kOff},
    {.imageType = 2, .outputProfile = 1, .intent = 2, .pureBlack = kOn, .overprint = kOn, .cmyk = kOff},
    {.imageType = 3, .outputProfile = 1, .intent = 2, .pureBlack = kOn, .overprint = kOn, .cmyk = kOff},
    {.imageType = 4, .sourceProfile = 2, .outputProfile = 1, .intent = 1, .pureBlack = kOn, .overprint = kOn,
     .cmyk = kOff},
    {.imageType = 5, .sourceProfile = 2, .outputProfile = 1, .intent = 3, .pureBlack = kOn, .overprint = kOn,
     .cmyk = kOff},
    {.imageType = 6, .sourceProfile = 2, .outputProfile = 1, .intent = 3, .pureBlack = kOn, .overprint = kOn,
     .cmyk = kOff},
};

// Shared by the OEM and standard layouts: four presets that set screening and the gray popup and
// no profiles. Only type 3 turns overprint off.
constexpr ImageTypePreset kStandardPresets[] = {
    {.imageType = 1, .intent = 2, .screening = 1, .pureBlack = kOn, .overprint = kOn, .grayPopup = 1, .cmyk = kOff},
    {.imageType = 2, .intent = 4, .screening = 2, .pureBlack = kOn, .overprint = kOn, .grayPopup = 1, .cmyk = kOff},
    {.imageType = 3, .intent = 2, .screening = 3, .pureBlack = kOn, .overprint = kOff, .grayPopup = 2, .cmyk = kOff},
    {.imageType = 4, .intent = 1, .screening = 1, .pureBlack = kOn, .overprint = kOn, .grayPopup = 1, .cmyk = kOff},
};

// LayoutRules indexes this array by the ColorLayout value, so the order must stay full, extended,
// OEM, standard. Each variant is that layout's own bit, matched against the control tables'
// variants masks.
constexpr ColorLayoutRules kLayouts[] = {
    {.layout = ColorLayout::kFull,
     .paneWindow = "Window3",
     .detailsWindow = "Details3",
     .variant = LayoutBit(ColorLayout::kFull),
     .wide = true,
     .lockButton = true,
     .graySlider = true,
     .pureBlackSlider = true,
     .outputProfile = true,
     .trappingSharpness = true,
     .forcedPriority = 2,
     .colorMode3Priority = false,
     .colorMode3TonerAdvanced = true,
     .manualImageType = 7,
     .presets = kFullPresets},
    {.layout = ColorLayout::kExtended,
     .paneWindow = "Window2",
     .detailsWindow = "Details2",
     .variant = LayoutBit(ColorLayout::kExtended),
     .wide = true,
     .lockButton = true,
     .graySlider = true,
     .pureBlackSlider = false,
     .outputProfile = true,
     .trappingSharpness = false,
     .forcedPriority = 1,
     .colorMode3Priority = false,
     .colorMode3TonerAdvanced = true,
     .manualImageType = 7,
     .presets = kExtendedPresets},
    {.layout = ColorLayout::kOem,
     .paneWindow = "Window1_2",
     .detailsWindow = "Details",
     .variant = LayoutBit(ColorLayout::kOem),
     .wide = false,
     .lockButton = true,
     .graySlider = false,
     .pureBlackSlider = false,
     .outputProfile = false,
     .trappingSharpness = false,
     .forcedPriority = 1,
     .colorMode3Priority = true,
     .colorMode3TonerAdvanced = false,
     .manualImageType = 5,
     .presets = kStandardPresets},
    {.layout = ColorLayout::kStandard,
     .paneWindow = "Window",
     .detailsWindow = "Details",
     .variant = LayoutBit(ColorLayout::kStandard),
     .wide = false,
     .lockButton = false,
     .graySlider = false,
     .pureBlackSlider = false,
     .outputProfile = false,
     .trappingSharpness = false,
     .forcedPriority = 1,
     .colorMode3Priority = true,
     .colorMode3TonerAdvanced = false,
     .manualImageType = 5,
     .presets = kStandardPresets},
};

}  // namespace

// Valid only for the four enumerators, whose values index kLayouts in order.
const ColorLayoutRules& LayoutRules(ColorLayout layout) { return kLayouts[static_cast<std::size_t>(layout)]; }

}  // namespace vantorel
