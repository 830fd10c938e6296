// The Tandem Print pane's settings: this printer's address and protocol from its device URI, the
// partner from the partner device URI in the print settings, and the two keys written (empty
// when tandem printing is off). Partner addresses are only written into URIs, never reached.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "panes/tandem/tandem_print_sync.h"
#include "tandem_fixture.h"

namespace tandemtest {
namespace {

using vantorel::TandemProtocol;

class TandemSyncTest : public TandemPrintPaneTest {};

// What a partner 10.0.0.7 in the settings becomes on each kind of printer.
TEST_F(TandemSyncTest, ThePrintersDeviceURIGivesItsAddressAndThePartnersProtocol) {
  struct Case {
    std::string uri;
    std::optional<TandemProtocol> protocol;  // none: tandem printing is refused
    std::string written;                     // the partner URI written for 10.0.0.7
  };
  const std::vector<Case> cases = {
      {"lpd://127.0.0.1/queue", TandemProtocol::kLpd, "lpd://10.0.0.7/"},
      {"LPD://127.0.0.1/queue", TandemProtocol::kLpd, "lpd://10.0.0.7/"},
      {"socket://127.0.0.1:9100", TandemProtocol::kSocket, "socket://10.0.0.7:9100/?bidi"},
      {"Socket://127.0.0.1", TandemProtocol::kSocket, "socket://10.0.0.7:9100/?bidi"},
      {"ipp://127.0.0.1/ipp/print", std::nullopt, ""},
      {"https://127.0.0.1/ipp/print", std::nullopt, ""},
      {"usb://Orvex/MX-4170?serial=1", std::nullopt, ""},
      {"lpd:///queue", std::nullopt, ""},      // no host: nothing to resolve
      {"socket://:9100", std::nullopt, ""},
      {"not a device uri", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    UsePrinter(c.uri);
    SetSetting("tandemPrint.uri", "lpd://10.0.0.7/");
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(pane().protocol, c.protocol.value_or(TandemProtocol::kNone));
    EXPECT_EQ(pane().ownAddress, c.protocol ? std::optional<std::string>("127.0.0.1") : std::nullopt);
    EXPECT_EQ(On(vantorel::kTandemCheckBoxID), c.protocol.has_value());
    EXPECT_EQ(Enabled(vantorel::kTandemCheckBoxID), c.protocol.has_value());
    EXPECT_EQ(Enabled(vantorel::kSettingsButtonID), c.protocol.has_value());
    EXPECT_EQ(pane().partnerAddress, c.protocol ? std::optional<std::string>("10.0.0.7") : std::nullopt);

    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(Setting("tandemPrint.uri"), c.written);
    EXPECT_EQ(Setting("tandemPrint.name"), c.protocol ? "Office_MFP" : "");
    Stop();
  }
}

TEST_F(TandemSyncTest, APartnerIsTakenOnlyFromAnLpdOrSocketURIWhoseHostResolves) {
  struct Case {
    std::string partnerURI;
    std::optional<std::string> partner;
  };
  const std::vector<Case> cases = {
      {"lpd://10.0.0.25/", "10.0.0.25"},
      {"socket://10.0.0.25:9100/?bidi", "10.0.0.25"},
      {"SOCKET://10.0.0.25:9100/?bidi", "10.0.0.25"},
      {"ipp://10.0.0.25/ipp/print", std::nullopt},
      {"lpd:///", std::nullopt},
      {"", std::nullopt},
      {"lpd://10.0.0.25/" + std::string(250, 'q'), std::nullopt},  // longer than 255 characters
  };
  UsePrinter("lpd://127.0.0.1/queue");
  ASSERT_EQ(Start(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partnerURI);
    pane().partnerAddress = "10.9.9.9";  // an earlier partner is forgotten when none is read
    SetSetting("tandemPrint.uri", c.partnerURI);
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(pane().partnerAddress, c.partner);
    EXPECT_EQ(On(vantorel::kTandemCheckBoxID), c.partner.has_value());
    EXPECT_TRUE(Enabled(vantorel::kTandemCheckBoxID));
  }
  // Without the key at all.
  settings().erase(Key("tandemPrint.uri"));
  ASSERT_EQ(Read(), 0);
  EXPECT_FALSE(On(vantorel::kTandemCheckBoxID));
}

TEST_F(TandemSyncTest, OffWritesBothKeysPresentAndEmpty) {
  UsePrinter("socket://127.0.0.1:9100");
  SetSetting("tandemPrint.uri", "socket://10.0.0.25:9100/?bidi");
  SetSetting("tandemPrint.name", "Office_MFP");
  ASSERT_EQ(Start(), 0);
  ASSERT_TRUE(On(vantorel::kTandemCheckBoxID));
  pf::SetControlValue(Control(vantorel::kTandemCheckBoxID), 0);
  ASSERT_EQ(Write(), 0);
  ASSERT_TRUE(Setting("tandemPrint.uri"));
  ASSERT_TRUE(Setting("tandemPrint.name"));
  EXPECT_EQ(*Setting("tandemPrint.uri"), "");
  EXPECT_EQ(*Setting("tandemPrint.name"), "");

  // On again but without a partner: still off in the settings.
  pf::SetControlValue(Control(vantorel::kTandemCheckBoxID), 1);
  pane().partnerAddress.reset();
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("tandemPrint.uri"), "");
  EXPECT_EQ(Setting("tandemPrint.name"), "");
}

TEST_F(TandemSyncTest, WithoutAPrinterTheKeysAreEmptyAndItsStatusIsReturned) {
  UsePrinter("lpd://127.0.0.1/queue");
  SetSetting("tandemPrint.uri", "lpd://10.0.0.25/");
  ASSERT_EQ(Start(), 0);
  ASSERT_TRUE(On(vantorel::kTandemCheckBoxID));
  session().set_printer(std::nullopt);
  EXPECT_EQ(Write(), pf::kPMNoPrinter);
  EXPECT_EQ(Setting("tandemPrint.uri"), "");
  EXPECT_EQ(Setting("tandemPrint.name"), "");
  // Reading keeps this printer's address, so a partner in the settings is still taken.
  SetSetting("tandemPrint.uri", "lpd://10.0.0.25/");
  ASSERT_EQ(Read(), 0);
  EXPECT_EQ(pane().ownAddress, "127.0.0.1");
  EXPECT_EQ(pane().partnerAddress, "10.0.0.25");
}

// A printer without a device URI has no protocol for its partner: nothing is written for it.
TEST_F(TandemSyncTest, APrinterWithoutADeviceURIWritesNoPartnerURI) {
  UsePrinter("");
  SetSetting("tandemPrint.uri", "lpd://10.0.0.25/");
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(pane().ownAddress, std::nullopt);
  EXPECT_FALSE(On(vantorel::kTandemCheckBoxID));
  pane().partnerAddress = "10.0.0.25";
  pf::SetControlValue(Control(vantorel::kTandemCheckBoxID), 1);
  ASSERT_EQ(Write(), 0);
  EXPECT_EQ(Setting("tandemPrint.uri"), "");
  EXPECT_EQ(Setting("tandemPrint.name"), "");
}

}  // namespace
}  // namespace tandemtest
