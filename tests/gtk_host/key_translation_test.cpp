// GTK keys and the toolkit's character codes: every code a script or a pane uses is typed by
// one key and read back as that code; keys the toolkit has no code for are left to GTK.
#include <gtest/gtest.h>

#include "host/gtk/control_view.h"

namespace gtk_test {
namespace {

using vantorel::host::gtk::KeyvalForCode;
using vantorel::host::gtk::TranslateKey;

TEST(KeyTranslation, EveryCodeIsTypedByAKeyThatReadsBackAsIt) {
  // Backspace, forward delete, the four arrows, Return, Enter, Escape, Tab, then characters.
  for (const char code : {'\b', '\x7f', '\x1c', '\x1d', '\x1e', '\x1f', '\r', '\x03', '\x1b', '\t', 'a', 'Z', '7', ' '}) {
    const guint keyval = KeyvalForCode(code);
    const auto key = TranslateKey(keyval, static_cast<GdkModifierType>(0));
    ASSERT_TRUE(key.has_value()) << int(code);
    EXPECT_EQ(key->code, code) << int(code);
  }
}

TEST(KeyTranslation, CharactersCarryTheirTextAndModifiers) {
  const auto e_acute = TranslateKey(gdk_unicode_to_keyval(0xE9), GDK_SHIFT_MASK);
  ASSERT_TRUE(e_acute.has_value());
  EXPECT_EQ(e_acute->text, "\xC3\xA9");
  EXPECT_EQ(e_acute->modifiers, pf::shiftKey);
  const auto backspace = TranslateKey(GDK_KEY_BackSpace, static_cast<GdkModifierType>(0));
  ASSERT_TRUE(backspace.has_value());
  EXPECT_EQ(backspace->text, "") << "special keys type no text";
}

TEST(KeyTranslation, KeysWithoutACodeAreLeftToGtk) {
  for (const guint keyval : {GDK_KEY_Home, GDK_KEY_End, GDK_KEY_Shift_L, GDK_KEY_F5}) {
    EXPECT_FALSE(TranslateKey(keyval, static_cast<GdkModifierType>(0)).has_value()) << keyval;
  }
}

}  // namespace
}  // namespace gtk_test
