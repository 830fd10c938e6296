// What the pane's controls do, whether the user or the pane sets them: the on/off and outline
// interlocks, the text popup and its custom text, the text field's typing rules, the sliders'
// live values, the colour popup with the colour picker, the colour sample and the text field's
// font and colour.
#include "framework/localized.h"
#include "panes/watermarks/watermarks_pane.h"

namespace vantorel::watermarks {

// The colour sample is not inside the group (its table entry has no group), so it is enabled and
// disabled separately.
void ApplyWatermarkOnOff(WatermarksContext& context) {
  const bool on = IsOn(context.controls.watermark);
  EnableControl(context.controls.group, on);
  EnableControl(context.controls.colorSample, on);
}

// Outline forces the transparency radio group to its first button and locks it. Turning outline
// off only unlocks the group, and the value stays at 1.
void changeTransparentCheckBox(WatermarksContext& context) {
  const WatermarksControls& c = context.controls;
  if (IsOn(c.outline)) {
    pf::SetControlValue(c.transparency, 1);
    EnableControl(c.transparency, false);
  } else {
    EnableControl(c.transparency, true);
  }
}

// Sends a draw event to the control's own target, so the target's draw handler (for the sample,
// ColorSampleDrawEventHandler) paints it. An invalid handle or a failed CreateEvent does nothing.
void SendControlEventDraw(pf::ControlRef control) {
  if (!pf::IsValidControlHandle(control)) return;
  pf::EventPtr event;
  if (pf::CreateEvent(pf::kEventClassControl, pf::kEventControlDraw, &event) != pf::noErr) return;
  pf::SetEventParameter(event.get(), pf::kEventParamDirectObject, pf::typeControlRef, sizeof control, &control);
  pf::SendEventToEventTarget(event.get(), pf::GetControlEventTarget(control));
}

// The foreground is always the context's colour. Font and face are set only for a system font;
// otherwise their mask bits stay off, and the field keeps its own font.
void RestyleTextField(WatermarksContext& context) {
  pf::ControlFontStyleRec style;
  style.flags = pf::kControlUseForeColorMask;
  style.foreColor = pf::RGBColor{context.color.red, context.color.green, context.color.blue};
  if (SystemFontShown(context)) {
    style.flags |= pf::kControlUseFontMask | pf::kControlUseFaceMask;
    style.font = context.fontFamily;
    style.style = context.fontStyle;
  }
  pf::SetControlFontStyle(context.controls.text, &style);
  pf::Draw1Control(context.controls.text);
}

// Live slider action. The context comes from the control reference, which the destructor clears,
// so a null reference does nothing. For example, angle slider position 9 shows "45".
void SliderFeedbackProc(pf::ControlRef control, pf::ControlPartCode) {
  auto* context = ContextOf<WatermarksContext>(pf::GetControlReference(control));
  if (!context) return;
  const std::int32_t value = pf::GetControlValue(control);
  if (control == context->controls.sizeSlider) {
    SetFieldText(context->controls.sizeValue, std::to_string(value));
  } else if (control == context->controls.angleSlider) {
    SetFieldText(context->controls.angleValue, std::to_string(AngleDegrees(value)));
  }
}

// Choosing the custom item brings back the saved custom text, if any is saved. Leaving the custom
// item first saves the field's text, then shows the chosen item's text. eventNotHandledErr lets
// the event go on to other handlers.
pf::OSStatus textPopupEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  auto* context = ContextOf<WatermarksContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  const WatermarksControls& c = context->controls;
  const std::int32_t item = pf::GetControlValue(c.textPopup);
  const std::int32_t custom = CustomTextItem(*context);
  if (item == custom) {
    if (context->savedCustomText) SetFieldText(c.text, *context->savedCustomText);
  } else {
    if (context->currentTextItem == custom) context->savedCustomText = FieldText(c.text);
    SetFieldText(c.text, ItemText(c.textPopup, item));
  }
  context->currentTextItem = item;
  return pf::eventNotHandledErr;
}

pf::OSStatus fontPopupEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  auto* context = ContextOf<WatermarksContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  // A printer font shows in the field's own font again; a system font whose family or font
  // cannot be found leaves the field as it is.
  if (!SystemFontShown(*context) || TakeShownFont(*context)) RestyleTextField(*context);
  return pf::eventNotHandledErr;
}

pf::OSStatus textEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  auto* context = ContextOf<WatermarksContext>(user_data);
  if (!context) return pf::eventNotHandledErr;
  // A paste is reported as handled and not passed on, so no text can be pasted into the field.
  if (IsPasteCommand(event)) return pf::noErr;
  // A key typed while a PPD text is shown moves the popup to the custom item.
  if (IsRawKeyEvent(event) && !CustomTextShown(*context)) {
    // The text being typed is the new custom text: an older one is not brought back over it.
    context->savedCustomText.reset();
    pf::SetControlValue(context->controls.textPopup, CustomTextItem(*context));
  }
  return pf::eventNotHandledErr;
}

// Fills the sample's bounds with the context colour. Each 16-bit channel is scaled to 0–1; for
// example, 34020 becomes about 0.519.
pf::OSStatus ColorSampleDrawEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  auto* context = ContextOf<WatermarksContext>(user_data);
  pf::CGContextRef drawing = nullptr;
  if (!context || pf::GetEventParameter(event, pf::kEventParamCGContextRef, pf::typeCGContextRef, nullptr,
                                        sizeof drawing, nullptr, &drawing) != pf::noErr || !drawing)
    return pf::eventNotHandledErr;
  pf::Rect bounds;
  pf::GetControlBounds(context->controls.colorSample, &bounds);
  drawing->SetFillColor(context->color.red / 65535.0, context->color.green / 65535.0, context->color.blue / 65535.0,
                        1.0);
  drawing->FillRect(bounds);
  return pf::noErr;
}

// Handles hits on the user pane, of which only hits on the colour popup are acted on. The custom
// item opens the colour picker, seeded with the current colour; if the picker is cancelled, the
// colour and the drawing stay as they are. Any other item takes PreviewColor.
pf::OSStatus WatermarksEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  auto* context = ContextOf<WatermarksContext>(user_data);
  pf::ControlRef hit = nullptr;
  if (!context || pf::GetEventParameter(event, pf::kEventParamDirectObject, pf::typeControlRef, nullptr, sizeof hit,
                                        nullptr, &hit) != pf::noErr)
    return pf::eventNotHandledErr;
  const WatermarksControls& c = context->controls;
  if (hit != c.colorPopup || !c.colorPopup) return pf::eventNotHandledErr;
  const std::int32_t item = pf::GetControlValue(c.colorPopup);
  if (item == kCustomColorItem) {
    const pf::RGBColor current{context->color.red, context->color.green, context->color.blue};
    pf::RGBColor chosen;
    const std::string prompt = Localized(context->bundle, kColorPromptKey);
    if (!pf::GetColor(pf::Point{}, prompt, &current, &chosen)) return pf::eventNotHandledErr;
    context->color = RGBColor16{chosen.red, chosen.green, chosen.blue};
  } else {
    context->color = PreviewColor(item);
  }
  // After the colour changes, the sample is redrawn and the text field is restyled in the new
  // colour.
  SendControlEventDraw(c.colorSample);
  RestyleTextField(*context);
  return pf::eventNotHandledErr;
}

}  // namespace vantorel::watermarks
