// What the pane's controls do, whether the user or the pane sets them: the on/off and outline
// interlocks, the text popup and its custom text, the text field's typing rules, the sliders'
// live values, the colour popup with the colour picker, the colour sample and the text field's
// font and colour.
#include "panes/watermarks/watermarks_pane.h"
#include "platform/core/text_encoding.h"

namespace vantorel::watermarks {
namespace {

WatermarksContext* Context(void* user_data) { return static_cast<WatermarksContext*>(user_data); }

// The length of the UTF-8 sequence that starts with `lead` (a stray byte counts as one).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The text in the field's 8-bit encoding (the system's); a character it cannot hold becomes "?".
std::string EightBitText(std::string_view utf8) {
  const pf::TextEncoding encoding = pf::SystemEncoding();
  if (std::optional<std::string> whole = pf::EncodeText(utf8, encoding)) return *whole;
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[at]));
    bytes += pf::EncodeText(utf8.substr(at, length), encoding).value_or("?");
    at += length;
  }
  return bytes;
}

}  // namespace

void ApplyWatermarkOnOff(WatermarksContext& context) {
  const bool on = IsOn(context.controls.watermark);
  EnableControl(context.controls.group, on);
  EnableControl(context.controls.colorSample, on);
}

void changeTransparentCheckBox(WatermarksContext& context) {
  const WatermarksControls& c = context.controls;
  if (IsOn(c.outline)) {
    pf::SetControlValue(c.transparency, 1);
    EnableControl(c.transparency, false);
  } else {
    EnableControl(c.transparency, true);
  }
}

void SendControlEventDraw(pf::ControlRef control) {
  if (!pf::IsValidControlHandle(control)) return;
  pf::EventPtr event;
  if (pf::CreateEvent(pf::kEventClassControl, pf::kEventControlDraw, &event) != pf::noErr) return;
  pf::SetEventParameter(event.get(), pf::kEventParamDirectObject, pf::typeControlRef, sizeof control, &control);
  pf::SendEventToEventTarget(event.get(), pf::GetControlEventTarget(control));
}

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

std::optional<std::string> TextForm(const std::string& text, bool utf16) {
  if (utf16) return Utf16HexForm(text);
  return ByteHexForm(EightBitText(text));
}

void ShowTextForm(WatermarksContext& context, const std::string& form, bool utf16) {
  std::optional<std::string> text;
  if (utf16) {
    text = ReadUtf16HexForm(form);
  } else if (const std::optional<std::string> bytes = ReadByteHexForm(form)) {
    text = pf::DecodeText(*bytes, pf::SystemEncoding());
  }
  if (text) SetFieldText(context.controls.text, *text);
}

void SliderFeedbackProc(pf::ControlRef control, pf::ControlPartCode) {
  WatermarksContext* context = Context(pf::GetControlReference(control));
  if (!context) return;
  const std::int32_t value = pf::GetControlValue(control);
  if (control == context->controls.sizeSlider) {
    SetFieldText(context->controls.sizeValue, std::to_string(value));
  } else if (control == context->controls.angleSlider) {
    SetFieldText(context->controls.angleValue, std::to_string(AngleDegrees(value)));
  }
}

pf::OSStatus watermarkCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  if (WatermarksContext* context = Context(user_data)) ApplyWatermarkOnOff(*context);
  return pf::eventNotHandledErr;
}

pf::OSStatus outlineCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  if (WatermarksContext* context = Context(user_data)) changeTransparentCheckBox(*context);
  return pf::eventNotHandledErr;
}

pf::OSStatus textPopupEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  WatermarksContext* context = Context(user_data);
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
  WatermarksContext* context = Context(user_data);
  if (!context) return pf::eventNotHandledErr;
  // A printer font shows in the field's own font again; a system font whose family or font
  // cannot be found leaves the field as it is.
  if (!SystemFontShown(*context) || TakeShownFont(*context)) RestyleTextField(*context);
  return pf::eventNotHandledErr;
}

pf::OSStatus textEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  WatermarksContext* context = Context(user_data);
  if (!context) return pf::eventNotHandledErr;
  if (IsPasteCommand(event)) return pf::noErr;
  if (IsRawKeyEvent(event) && !CustomTextShown(*context)) {
    // The text being typed is the new custom text: an older one is not brought back over it.
    context->savedCustomText.reset();
    pf::SetControlValue(context->controls.textPopup, CustomTextItem(*context));
  }
  return pf::eventNotHandledErr;
}

pf::OSStatus ColorSampleDrawEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  WatermarksContext* context = Context(user_data);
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

pf::OSStatus WatermarksEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data) {
  WatermarksContext* context = Context(user_data);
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
    const std::string prompt = context->bundle ? context->bundle->Localized(kColorPromptKey) : kColorPromptKey;
    if (!pf::GetColor(pf::Point{}, prompt, &current, &chosen)) return pf::eventNotHandledErr;
    context->color = RGBColor16{chosen.red, chosen.green, chosen.blue};
  } else {
    context->color = PreviewColor(item);
  }
  SendControlEventDraw(c.colorSample);
  RestyleTextField(*context);
  return pf::eventNotHandledErr;
}

}  // namespace vantorel::watermarks
