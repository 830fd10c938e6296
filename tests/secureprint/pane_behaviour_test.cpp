// What the device URI allows, the settings written and read, the check box's port change, the
// port field's typing rule, the lock, and the remembered values.
#include <optional>
#include <string>

#include "framework/controls.h"
#include "panes/secureprint/secure_print_device_uri.h"
#include "panes/secureprint/secure_print_pane.h"
#include "secure_print_fixture.h"

namespace sptest {
namespace {

using namespace vantorel;

// Upper-case schemes classify like lower-case ones, a socket URI stays non-secure on 9100 even
// when its host names an _ipp._tcp service, and dnssd allows secure printing with no default port
// (0); lpd, https, empty and absent URIs allow neither.
TEST(DeviceURIClassTest, FollowsTheLowerCasedSchemeWithSocketTestedLast) {
  // A 22-byte prefix plus 90 gives 112 bytes, past the 100-byte limit, so this must classify like
  // a missing URI.
  const std::string long_ipp = "ipp://printer.example/" + std::string(90, 'q');
  struct Case {
    // Nullopt stands for a printer without a device URI; a port of 0 means no default port.
    std::optional<std::string> uri;
    std::uint32_t port;
    bool possible;
    bool editable;
  } const cases[] = {
      {"IPP://Printer.Example:631/ipp/print", 631, true, true},
      {"http://10.0.0.9/", 80, true, true},
      {"dnssd://Office%20MFP._ipp._tcp.local./?uuid=1", 0, true, true},
      {"ipp://Office._IPP._tcp.local/", 631, true, true},
      {"socket://office._ipp._tcp.local:9100", 9100, false, true},
      {"SOCKET://10.0.0.9", 9100, false, true},
      {"lpd://192.168.0.5/queue", 0, false, false},
      {"https://10.0.0.9/", 0, false, false},
      {"", 0, false, false},
      {std::nullopt, 0, false, false},
      {long_ipp, 0, false, false},  // over 100 bytes counts as none
  };
  for (const Case& c : cases) {
    const DeviceURIClass result = secureprint::ClassifyDeviceURI(c.uri);
    EXPECT_EQ(result.defaultPort, c.port) << c.uri.value_or("(none)");
    EXPECT_EQ(result.securePossible, c.possible) << c.uri.value_or("(none)");
    EXPECT_EQ(result.portEditable, c.editable) << c.uri.value_or("(none)");
  }
}

class SecurePrintBehaviourTest : public SecurePrintPaneTest {};

// On an IPP printer the port comes from the scheme (631), both controls are enabled and secure
// printing starts off; writing puts "0" for secure and lock next to the shown port.
TEST_F(SecurePrintBehaviourTest, AnIPPPrinterOffersSecurePrintingOnItsPort) {
  ASSERT_EQ(StartOn("IPP://10.0.0.9/ipp/print"), 0);
  EXPECT_EQ(Text(kPortFieldID), "631");
  EXPECT_TRUE(Enabled(kSecureCheckBoxID));
  EXPECT_TRUE(Enabled(kPortFieldID));
  EXPECT_FALSE(On(kSecureCheckBoxID));
  EXPECT_FALSE(Control(kSecureHiddenButtonID)->own_visible());
  EXPECT_EQ(Text(kPortLabelID), "Port Number:");
  // rfind from position 0 is a starts-with test, so the title may go on past this prefix.
  EXPECT_EQ(Text(kSecureStaticTitleID).rfind("Send the job", 0), 0u) << Text(kSecureStaticTitleID);

  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("SecurePrint"), "0");
  EXPECT_EQ(Setting("ipPortNumber"), "631");
  EXPECT_EQ(Setting("holdButton2"), "0");
}

// A stored SecurePrint of "1" does not turn the box on when the URI rules secure printing out.
TEST_F(SecurePrintBehaviourTest, ALinePrinterDaemonPrinterHasNoPortAndNoSecurePrinting) {
  SetSetting("SecurePrint", "1");
  ASSERT_EQ(StartOn("lpd://192.168.0.5/queue"), 0);
  EXPECT_EQ(Text(kPortFieldID), "");
  for (const std::int32_t id : {kSecureCheckBoxID, kPortFieldID, kPortLabelID, kPortLockID})
    EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_FALSE(On(kSecureCheckBoxID));

  // Cleared first so that what follows can only come from Write: secure is written as "0" and no
  // port key appears.
  settings().clear();
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("SecurePrint"), "0");
  EXPECT_FALSE(Setting("ipPortNumber"));
}

// The settings carry the port the pane shows: an earlier port must not outlive an emptied or
// disabled field.
TEST_F(SecurePrintBehaviourTest, AnEmptyOrDisabledPortFieldLeavesNoPortInTheSettings) {
  // Both a disabled field (lpd) and an enabled one emptied by hand must drop the stored 9100.
  for (const char* uri : {"lpd://192.168.0.5/queue", "ipp://10.0.0.9/ipp/print"}) {
    SCOPED_TRACE(uri);
    SetSetting("ipPortNumber", "9100");
    ASSERT_EQ(StartOn(uri), 0);
    SetText(kPortFieldID, "");
    ASSERT_EQ(Write(), 0);
    EXPECT_FALSE(Setting("ipPortNumber"));
    Stop();
  }
}

// Stored settings beat the default: 8443 replaces 631, and holdButton2 "16" turns the lock on,
// which disables the field.
TEST_F(SecurePrintBehaviourTest, ReadsTheSettingsOverTheDefaultPort) {
  SetSetting("SecurePrint", "1");
  SetSetting("ipPortNumber", "8443");
  SetSetting("holdButton2", "16");
  ASSERT_EQ(StartOn("ipp://10.0.0.9/ipp/print"), 0);
  EXPECT_TRUE(On(kSecureCheckBoxID));
  EXPECT_EQ(Text(kPortFieldID), "8443");
  EXPECT_TRUE(On(kPortLockID));
  EXPECT_FALSE(Enabled(kPortFieldID));

  // Read on an open pane applies the settings again, so the box follows the new "0".
  SetSetting("SecurePrint", "0");
  ASSERT_EQ(Read(), 0);
  EXPECT_FALSE(On(kSecureCheckBoxID));
}

// The click swaps 631 and 443 only while the field holds one of them; a typed 8443 survives the
// click and is written as the port.
TEST_F(SecurePrintBehaviourTest, TurningSecurePrintingOnAndOffSwapsOnlyTheIPPPorts) {
  ASSERT_EQ(StartOn("ipp://10.0.0.9/ipp/print"), 0);
  ASSERT_EQ(Click(kSecureCheckBoxID), 0);
  EXPECT_EQ(Text(kPortFieldID), "443");
  ASSERT_EQ(Click(kSecureCheckBoxID), 0);
  EXPECT_EQ(Text(kPortFieldID), "631");

  SetText(kPortFieldID, "8443");
  ASSERT_EQ(Click(kSecureCheckBoxID), 0);
  EXPECT_EQ(Text(kPortFieldID), "8443");
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("SecurePrint"), "1");
  EXPECT_EQ(Setting("ipPortNumber"), "8443");
}

// Typing "12a 3\t456" drops the letter, space and tab, and the sixth digit is refused, leaving
// "12345".
TEST_F(SecurePrintBehaviourTest, ThePortFieldTakesAtMostFiveDigits) {
  ASSERT_EQ(StartOn("ipp://10.0.0.9/ipp/print"), 0);
  SetText(kPortFieldID, "");
  ASSERT_EQ(Type(kPortFieldID, "12a 3\t456"), 0);
  EXPECT_EQ(Text(kPortFieldID), "12345");
  ASSERT_EQ(pf::TypeKey(Control(kPortFieldID), kBackspaceKey), 0);
  EXPECT_EQ(Text(kPortFieldID), "1234");
  // One pasted digit would still fit within five, yet the text stays "1234", so pasting is refused
  // outright.
  ASSERT_EQ(pf::PasteText(Control(kPortFieldID), "9"), 0);
  EXPECT_EQ(Text(kPortFieldID), "1234");

  ASSERT_EQ(Click(kPortLockID), 0);  // locked: nothing gets in, not even editing keys
  pf::TypeKey(Control(kPortFieldID), kBackspaceKey);
  Type(kPortFieldID, "5");
  pf::PasteText(Control(kPortFieldID), "9");
  EXPECT_EQ(Text(kPortFieldID), "1234");
}

// Locking disables the field and the check box, puts an icon on the lock button and is written as
// holdButton2 "16"; a second click enables both again.
TEST_F(SecurePrintBehaviourTest, TheLockDimsPortAndCheckBoxAndShowsThePadlock) {
  ASSERT_EQ(StartOn("ipp://10.0.0.9/ipp/print"), 0);
  ASSERT_EQ(Click(kPortLockID), 0);
  EXPECT_FALSE(Enabled(kPortFieldID));
  EXPECT_FALSE(Enabled(kSecureCheckBoxID));
  pf::ControlButtonContentInfo content;
  ASSERT_EQ(pf::GetBevelButtonContentInfo(Control(kPortLockID), &content), 0);
  EXPECT_EQ(content.contentType, pf::kControlContentIconRef);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("holdButton2"), "16");

  ASSERT_EQ(Click(kPortLockID), 0);
  EXPECT_TRUE(Enabled(kPortFieldID));
  EXPECT_TRUE(Enabled(kSecureCheckBoxID));
}

// Titles and values pair up by index; 443 is the port the click put in.
TEST_F(SecurePrintBehaviourTest, SummaryTellsSecurePrintingAndThePort) {
  ASSERT_EQ(StartOn("ipp://10.0.0.9/ipp/print"), 0);
  ASSERT_EQ(Click(kSecureCheckBoxID), 0);
  std::vector<std::string> titles, values;
  ASSERT_EQ(ops().get_summary_text(raw_context(), &titles, &values), 0);
  EXPECT_EQ(titles, (std::vector<std::string>{"Secure Print", "Port Number"}));
  EXPECT_EQ(values, (std::vector<std::string>{"On", "443"}));
}

// ---- remembered values ----

class RememberedSecurePrintTest : public SecurePrintPaneTest {
 protected:
  // The printer the remembered values belong to; a restart on another URI does not get them.
  static constexpr char kURI[] = "ipp://10.0.0.9/ipp/print";

  // Secure printing left off with port 8443 and the lock on, the pane closed, and a new pane
  // started on settings that say otherwise.
  void LockAndRestartOn(const std::string& uri) {
    ASSERT_EQ(StartOn(kURI), 0);
    SetText(kPortFieldID, "8443");
    ASSERT_EQ(Click(kPortLockID), 0);
    ASSERT_EQ(Close(), 0);
    Stop();
    SetSetting("SecurePrint", "1");
    SetSetting("ipPortNumber", "9999");
    SetSetting("holdButton2", "0");
    ASSERT_EQ(StartOn(uri), 0);
  }
};

// On the same printer the remembered off, 8443 and lock beat the stored 1, 9999 and unlocked, and
// the "hold button Secure" preference holds 17.
TEST_F(RememberedSecurePrintTest, LockedValuesComeBackOnceForTheSamePrinter) {
  LockAndRestartOn(kURI);
  EXPECT_FALSE(On(kSecureCheckBoxID));
  EXPECT_EQ(Text(kPortFieldID), "8443");
  EXPECT_TRUE(On(kPortLockID));
  EXPECT_EQ(Pref("hold button Secure"), pf::Value(std::int64_t{17}));

  // Only the first reading takes them.
  ASSERT_EQ(Read(), 0);
  EXPECT_TRUE(On(kSecureCheckBoxID));
  EXPECT_EQ(Text(kPortFieldID), "9999");
}

// Another printer drops the remembered values: the settings apply as stored, the port and lock
// preferences are gone and Secure Print reads false.
TEST_F(RememberedSecurePrintTest, AnotherDeviceURIResetsThem) {
  LockAndRestartOn("ipp://10.0.0.10/ipp/print");
  EXPECT_TRUE(On(kSecureCheckBoxID));
  EXPECT_EQ(Text(kPortFieldID), "9999");
  EXPECT_FALSE(On(kPortLockID));
  EXPECT_FALSE(Pref("Port Number"));
  EXPECT_FALSE(Pref("hold button Secure"));
  EXPECT_EQ(Pref("Secure Print"), pf::Value(false));
}

}  // namespace
}  // namespace sptest
