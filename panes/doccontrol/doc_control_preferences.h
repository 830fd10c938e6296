#pragma once
// What the pane remembers per user and per printer queue, in the preference store
// "vantorel.mfp." + queue identifier: the check box, the colour and the hold button at the last
// close, and whether the Data Security Kit was found at the device's address. A stored state of
// another model, format or device address is reset, so the kit must then be detected again.
#include "framework/preferences.h"
#include "panes/doccontrol/doc_control_pane.h"

namespace vantorel::doccontrol {

inline constexpr char kPreferenceRelease[] = "1.00";

// Preference keys.
inline constexpr char kPrefModelName[] = "Doc Control Model Name";
inline constexpr char kPrefReleaseNumber[] = "Doc Control Release Number";
inline constexpr char kPrefPrinterURL[] = "Doc Control Printer URL";
inline constexpr char kPrefDSK[] = "Doc Control DSK";
inline constexpr char kPrefOnOff[] = "Doc Control OnOff";
inline constexpr char kPrefPrintColor[] = "Doc Control Print Color";
inline constexpr char kPrefHoldButton[] = "Doc Control Hold Button";

inline constexpr PreferenceStamp kPreferenceStamp{kPrefModelName, kPrefReleaseNumber, kPreferenceRelease};

// Keeps the stored values when they belong to this model, release and device address (the
// address only when one was worked out); otherwise resets them and writes the store out.
void CheckPreference(const DocControlContext& context);
// The kit state and, while the hold was on at the last close, the remembered values.
void LoadPreferences(DocControlContext& context);
// Close: the check box, the colour item and the hold button; true when written.
bool SaveRememberedValues(const DocControlContext& context);
// The settings dialog's OK: the known address (removed when there is none) and the kit state;
// true when written.
bool SaveDSKPreference(const DocControlContext& context);

}  // namespace vantorel::doccontrol
