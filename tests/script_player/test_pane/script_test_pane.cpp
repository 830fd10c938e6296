// A pane made for the script player's tests, on the real frame and the control helpers: a check
// box, a digits-only field, a popup with a conflicting choice, a button that runs a modal
// options dialog (OK and Cancel close it; its Reset button asks in an alert), a password field,
// a PIN field marked secret, a list, a slider, a radio group, a colour button and a dimmed box.
// Close refuses, with a stop alert, while the copies field is empty. Settings go to the ticket's
// PPD dictionary under "ScriptTest.*"; the Print button's hits are counted.
#include <new>
#include <string>

#include "framework/pane_frame.h"
#include "framework/controls.h"
#include "framework/pane_build.h"
#include "framework/alerts.h"
#include "platform/printing/print_session.h"
#include "platform/secret_fields/secret_fields.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel {
namespace {

// The pane's identity. Its name, BillingCode, is the one the scripts open.
constexpr PaneConstants kScriptTestPane = build::TestPaneConstants(
    "VantorelScriptTestPluginFactory", VANTOREL_TEST_FACTORY_UUID, "vantorel.print.pde.orvex.BillingCode",
    "vantorel.print.pde.orvex.BillingCodeKind", "Script Test", 300);
// Signatures of the pane's controls ("tst1") and of the options dialog's controls ("tst2"), as the
// scripts address them.
constexpr pf::OSType kPaneSignature = pf::FourCC("tst1");
constexpr pf::OSType kDialogSignature = pf::FourCC("tst2");
// Close returns this; the player test sees it as the close event's status.
constexpr pf::OSStatus kCloseRefused = -9530;
// The list's one column, and the only property TrayCell answers.
constexpr pf::DataBrowserPropertyID kNameColumn = pf::FourCC("name");

// Values equal the nib control ids under kPaneSignature, 1 to 12, and index Context::controls.
enum PaneControl { kDuplex = 1, kCopies, kSpeed, kOptions, kPassword, kPin, kTrays, kCopiesLabel, kLevel, kOrientation, kColor, kLocked };

struct Context {
  const pf::Bundle* bundle = nullptr;
  pf::WindowRef window = nullptr;
  // Sized kLocked + 1 so a control's id is its index; slot 0 stays null.
  pf::ControlRef controls[kLocked + 1] = {};
  // Set only while the options dialog runs; RunOptionsDialog clears it afterwards.
  pf::ControlRef dialog_staple = nullptr;
  // The options dialog's choice, kept only when OK closes it. Sync and the summary read it.
  bool staple = false;
  // Counts hits on the window's default button, counted by PrintHit.
  int print_clicks = 0;
  // The last colour GetColor returned, starting at all zero.
  pf::RGBColor color{};
};

Context* Of(void* context) { return static_cast<Context*>(context); }
pf::ControlRef Control(Context* ctx, PaneControl which) { return ctx->controls[which]; }

std::string FieldText(pf::ControlRef field) {
  std::string text;
  CopyEditTextCFString(field, &text);
  return text;
}

// Passes digits and the character codes this filter treats as editing (8, 127 and 28 to 31) and
// blocks the rest, so typed "1a2b3" leaves "123". Pasting does not go through this filter.
pf::ControlKeyFilterResult DigitsOnly(pf::ControlRef, std::int16_t*, std::int16_t* char_code, pf::EventModifiers*) {
  const std::int16_t c = *char_code;
  const bool editing = c == 8 || c == 127 || (c >= 28 && c <= 31);
  return (editing || (c >= '0' && c <= '9')) ? pf::kControlKeyFilterPassKey : pf::kControlKeyFilterBlockKey;
}

// Read-only: every set, and any property other than the name column, is refused. Item n is named
// "Tray n".
pf::OSStatus TrayCell(pf::ControlRef, pf::DataBrowserItemID item, pf::DataBrowserPropertyID property,
                      pf::DataBrowserItemDataRef data, bool set_value) {
  if (set_value || property != kNameColumn) return pf::errDataBrowserPropertyNotSupported;
  return pf::SetDataBrowserItemDataText(data, "Tray " + std::to_string(item));
}

// ---- the modal options dialog

pf::OSStatus OptionsCommand(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  Context* ctx = Of(user_data);
  pf::HICommand command;
  pf::GetEventParameter(event, pf::kEventParamDirectObject, pf::typeHICommand, nullptr, sizeof(command), nullptr,
                        &command);
  // Valid only while the dialog runs, since dialog_staple is cleared once the dialog is disposed.
  pf::WindowRef dialog = pf::GetControlOwner(ctx->dialog_staple);
  if (command.commandID == pf::kHICommandOK) {
    ctx->staple = pf::GetControlValue(ctx->dialog_staple) != 0;
  } else if (command.commandID != pf::kHICommandCancel) {
    return pf::eventNotHandledErr;
  }
  pf::QuitAppModalLoopForWindow(dialog);
  return pf::noErr;
}

// Runs a caution alert from inside the modal loop; the script player answers it with "alert n".
// Only the OK button unticks the dialog's box.
pf::OSStatus ResetHit(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  Context* ctx = Of(user_data);
  pf::AlertStdCFStringAlertParamRec params;
  pf::GetStandardAlertDefaultParams(&params, pf::kStdCFStringAlertVersionOne);
  params.cancelText = "Cancel";
  pf::DialogRef alert;
  pf::CreateStandardAlert(pf::kAlertCautionAlert, ctx->bundle->Localized("Reset the options?"), nullptr, &params,
                          &alert);
  pf::DialogItemIndex hit = 0;
  pf::RunStandardAlert(alert, nullptr, &hit);
  if (hit == pf::kAlertStdAlertOKButton) pf::SetControlValue(ctx->dialog_staple, 0);
  return pf::noErr;
}

// Builds the options dialog from the bundle's nib, returning quietly if it cannot. It blocks in
// the modal loop until OptionsCommand quits it, then disposes the dialog.
void RunOptionsDialog(Context* ctx) {
  pf::IBNibRef nib;
  pf::WindowRef dialog = nullptr;
  if (pf::CreateNibReferenceWithCFBundle(ctx->bundle, "ScriptTest", &nib) != pf::noErr) return;
  const pf::OSStatus status = pf::CreateWindowFromNib(nib, "Options", &dialog);
  pf::DisposeNibReference(nib);
  if (status != pf::noErr) return;
  const pf::ControlID staple_id{kDialogSignature, 1}, reset_id{kDialogSignature, 4};
  pf::ControlRef reset = nullptr;
  // dialog_staple must be set before the handlers are installed and the loop runs, since both
  // handlers use it.
  pf::GetControlByID(dialog, &staple_id, &ctx->dialog_staple);
  pf::GetControlByID(dialog, &reset_id, &reset);
  // The box opens with the last saved choice.
  pf::SetControlValue(ctx->dialog_staple, ctx->staple ? 1 : 0);
  const pf::EventTypeSpec command{pf::kEventClassCommand, pf::kEventCommandProcess};
  const pf::EventTypeSpec hit{pf::kEventClassControl, pf::kEventControlHit};
  pf::InstallEventHandler(pf::GetWindowEventTarget(dialog), OptionsCommand, 1, &command, ctx, nullptr);
  pf::InstallEventHandler(pf::GetControlEventTarget(reset), ResetHit, 1, &hit, ctx, nullptr);
  pf::RepositionWindow(dialog, ctx->window, pf::kWindowCenterOnParentWindow);
  pf::ShowWindow(dialog);
  pf::RunAppModalLoopForWindow(dialog);
  pf::HideWindow(dialog);
  pf::DisposeWindow(dialog);
  // Cleared so that nothing later uses the disposed dialog's control.
  ctx->dialog_staple = nullptr;
}

// Returns only after the dialog closes, so a scripted click on Options plays the dialog's lines
// inside this call.
pf::OSStatus OptionsHit(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  RunOptionsDialog(Of(user_data));
  return pf::noErr;
}

// The current colour is offered first and is kept when the picker is cancelled.
pf::OSStatus ColorHit(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  Context* ctx = Of(user_data);
  pf::RGBColor picked;
  if (pf::GetColor(pf::Point{}, "Sample colour", &ctx->color, &picked)) ctx->color = picked;
  return pf::noErr;
}

// Only the window's default button counts. Any other hit reaching this handler is ignored.
pf::OSStatus PrintHit(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  Context* ctx = Of(user_data);
  pf::ControlRef hit = nullptr;
  pf::GetEventParameter(event, pf::kEventParamDirectObject, pf::typeControlRef, nullptr, sizeof(hit), nullptr, &hit);
  pf::ControlRef default_button = nullptr;
  pf::GetWindowDefaultButton(ctx->window, &default_button);
  if (hit && hit == default_button) ++ctx->print_clicks;
  return pf::eventNotHandledErr;  // printing goes on
}

// ---- lifecycle

pf::OSStatus Prologue(PaneContext* context, OSType* creator, std::string* kind, std::string* title,
                      std::uint32_t* max_horizontal, std::uint32_t* max_vertical) {
  if (!context) return kPaneNoContext;
  auto* ctx = new (std::nothrow) Context{};
  *context = ctx;
  if (!ctx) return kPaneNoContext;
  ctx->bundle = FindPaneBundle(kScriptTestPane);
  ReportPaneIdentity(kScriptTestPane, ctx->bundle, creator, kind, title, max_horizontal, max_vertical);
  return kNoErr;
}

// Declared here because Initialize ends by calling Sync.
pf::OSStatus Sync(PaneContext context, pf::PrintSession* session, SyncDirection direction);

// Moves controls 1 to 12 from the nib's window into the parent, then sets up titles, filter,
// secrecy, menu, list and handlers. It finishes by syncing the ticket into the controls.
pf::OSStatus Initialize(PaneContext context, std::uint32_t*, void*, pf::Control* parent, pf::PrintSession* session) {
  Context* ctx = Of(context);
  if (!ctx || !parent) return kPaneNoContext;
  ctx->window = pf::GetControlOwner(parent);
  pf::IBNibRef nib;
  pf::OSStatus status = pf::CreateNibReferenceWithCFBundle(ctx->bundle, "ScriptTest", &nib);
  if (status != pf::noErr) return status;
  pf::WindowRef nib_window = nullptr;
  status = pf::CreateWindowFromNib(nib, "Window", &nib_window);
  pf::DisposeNibReference(nib);
  if (status != pf::noErr) return status;
  // Stops at the first control that cannot be embedded.
  for (int id = kDuplex; id <= kLocked && status == pf::noErr; ++id) {
    status = MyGetEmbedControl(nib_window, {kPaneSignature, id}, &ctx->controls[id], parent);
  }
  // The nib window is disposed before a failure is returned, so it does not outlive Initialize.
  pf::DisposeWindow(nib_window);
  if (status != pf::noErr) return status;

  // Localised titles from the bundle; the tests check the copies label as "Number of copies:".
  MySetControlTitle2(Control(ctx, kDuplex), ctx->bundle);
  SetStaticTextTitle2(Control(ctx, kCopiesLabel), ctx->bundle);
  SetEditTextKeyFilter(Control(ctx, kCopies), DigitsOnly);
  // Marks the PIN field, a plain edit text, as secret so reports mask it.
  pf::SetControlSecret(Control(ctx, kPin), true);
  // Turbo is a conflicting choice, so its item is dimmed and selecting it is refused.
  const UIList speeds = {{"Speed", "Speed", "Low", "Low", kConflictFalse},
                         {"Speed", "Speed", "Turbo", "Turbo", kConflictTrue},
                         {"Speed", "Speed", "High", "High", kConflictFalse}};
  pf::MenuRef menu = nullptr;
  MyMakeMenu(&menu, Control(ctx, kSpeed), &speeds, speeds.size());

  pf::ControlRef trays = Control(ctx, kTrays);
  pf::DataBrowserCallbacks callbacks;
  pf::InitDataBrowserCallbacks(&callbacks);
  callbacks.itemDataCallback = TrayCell;
  pf::SetDataBrowserCallbacks(trays, &callbacks);
  const pf::DataBrowserItemID items[] = {1, 2, 3};
  // Item ids 1 to 3 become "Tray 1" to "Tray 3" through TrayCell.
  pf::AddDataBrowserItems(trays, pf::kDataBrowserNoItem, 3, items, kNameColumn);

  const pf::EventTypeSpec hit{pf::kEventClassControl, pf::kEventControlHit};
  pf::InstallEventHandler(pf::GetControlEventTarget(Control(ctx, kOptions)), OptionsHit, 1, &hit, ctx, nullptr);
  pf::InstallEventHandler(pf::GetControlEventTarget(Control(ctx, kColor)), ColorHit, 1, &hit, ctx, nullptr);
  pf::ControlRef default_button = nullptr;
  pf::GetWindowDefaultButton(ctx->window, &default_button);
  // PrintHit is installed only when the pane's window has a default button.
  if (default_button) {
    pf::InstallEventHandler(pf::GetControlEventTarget(default_button), PrintHit, 1, &hit, ctx, nullptr);
  }
  return Sync(context, session, kSyncSettingsToControls);
}

// Settings to controls sets Copies and Duplex only when the ticket has them. Controls to settings
// writes all five ScriptTest keys. Any other direction changes nothing and still succeeds.
pf::OSStatus Sync(PaneContext context, pf::PrintSession* session, SyncDirection direction) {
  Context* ctx = Of(context);
  if (!ctx || !session) return kPaneSyncNoContext;
  pf::PPDDictionary& dict = session->ticket().ppd;
  if (direction == kSyncSettingsToControls) {
    if (const auto it = dict.find("ScriptTest.Copies"); it != dict.end()) {
      SetEditTextCFString(Control(ctx, kCopies), &it->second, true);
    }
    if (const auto it = dict.find("ScriptTest.Duplex"); it != dict.end()) {
      // Any value other than "True" leaves the box off.
      pf::SetControlValue(Control(ctx, kDuplex), it->second == "True" ? 1 : 0);
    }
  } else if (direction == kSyncControlsToSettings) {
    dict["ScriptTest.Copies"] = FieldText(Control(ctx, kCopies));
    dict["ScriptTest.Duplex"] = pf::GetControlValue(Control(ctx, kDuplex)) ? "True" : "False";
    // Speed, and below it Level, are stored as the control's number, for example "3" for High.
    dict["ScriptTest.Speed"] = std::to_string(pf::GetControlValue(Control(ctx, kSpeed)));
    dict["ScriptTest.Staple"] = ctx->staple ? "True" : "False";
    dict["ScriptTest.Level"] = std::to_string(pf::GetControlValue(Control(ctx, kLevel)));
  }
  return kNoErr;
}

// Appends four rows, in order: Copies, Staple, Print clicks and Color, the last as "red green
// blue".
pf::OSStatus GetSummaryText(PaneContext context, std::vector<std::string>* titles, std::vector<std::string>* values) {
  Context* ctx = Of(context);
  if (!ctx || !titles || !values) return kPaneNoContext;
  auto row = [&](const char* title, std::string value) {
    titles->push_back(title);
    values->push_back(std::move(value));
  };
  row("Copies", FieldText(Control(ctx, kCopies)));
  row("Staple", ctx->staple ? "On" : "Off");
  row("Print clicks", std::to_string(ctx->print_clicks));
  row("Color", std::to_string(ctx->color.red) + " " + std::to_string(ctx->color.green) + " " +
                   std::to_string(ctx->color.blue));
  return kNoErr;
}

pf::OSStatus Open(PaneContext context) { return context ? kNoErr : kPaneNoContext; }

// Refuses to close while the copies field is empty, first showing a stop alert; the pane then
// stays shown.
pf::OSStatus Close(PaneContext context) {
  Context* ctx = Of(context);
  if (!ctx) return kPaneNoContext;
  if (!FieldText(Control(ctx, kCopies)).empty()) return kNoErr;
  MyAlert(ctx->bundle, "Enter the number of copies.");
  return kCloseRefused;
}

// Frees the context made in Prologue.
pf::OSStatus Terminate(PaneContext context, pf::OSStatus) {
  if (!context) return kPaneNoContext;
  delete Of(context);
  return kNoErr;
}

}  // namespace

// Built once; the callbacks are given in the order Prologue, Initialize, Sync, GetSummaryText,
// Open, Close, Terminate.
const PaneDefinition& ThisPane() {
  static const PaneDefinition pane{kScriptTestPane,
                                   {Prologue, Initialize, Sync, GetSummaryText, Open, Close, Terminate}};
  return pane;
}

}  // namespace vantorel
