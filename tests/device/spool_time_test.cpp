#include "device/spool_time.h"

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "device/hex.h"

namespace device {
namespace {

// Sets TZ for one test and puts the old value back.
class SpoolTime : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  static void UseZone(const char* tz) { setenv("TZ", tz, 1); }

 private:
  std::optional<std::string> saved_;
};

constexpr std::time_t kMoment = 1709647629;  // Tue 5 Mar 2024 14:07:09 GMT

struct ZoneCase {
  const char* tz;
  std::time_t when;
  const char* expected;
};

TEST_F(SpoolTime, TextInTheSystemTimeZone) {
  const ZoneCase cases[] = {
      {"UTC0", kMoment, "Tue, 5 Mar 2024 14:07:09 +0000"},
      {"JST-9", kMoment, "Tue, 5 Mar 2024 23:07:09 +0900"},
      {"IST-5:30", kMoment, "Tue, 5 Mar 2024 19:37:09 +0550"},   // seconds / 36, not hours and minutes
      {"NPT-5:45", kMoment, "Tue, 5 Mar 2024 19:52:09 +0575"},
      {"EST5", kMoment, "Tue, 5 Mar 2024 09:07:09 -0500"},
      {"NST3:30", kMoment, "Tue, 5 Mar 2024 10:37:09 -0350"},
      {"XXX0:30", kMoment, "Tue, 5 Mar 2024 13:37:09 -0050"},     // sign kept for an offset under an hour
      {"AAA-14", kMoment, "Wed, 6 Mar 2024 04:07:09 +1400"},     // the date follows the zone
      {"EST5EDT,M3.2.0,M11.1.0", 1720000000, "Wed, 3 Jul 2024 05:46:40 -0400"},  // summer time
      {"UTC0", 1709510400, "Mon, 4 Mar 2024 00:00:00 +0000"},
      {"UTC0", 1709424000, "Sun, 3 Mar 2024 00:00:00 +0000"},
      {"UTC0", 0, "Thu, 1 Jan 1970 00:00:00 +0000"},
  };
  for (const auto& c : cases) {
    UseZone(c.tz);
    EXPECT_EQ(MakeSpoolTimeText(c.when), c.expected) << c.tz;
  }
}

TEST_F(SpoolTime, MadeOnceAndReusedLater) {
  UseZone("JST-9");
  pf::PPDDictionary ppd;
  const std::string first = ReuseOrMakeSpoolTime(ppd, kMoment);
  EXPECT_EQ(first, "Tue, 5 Mar 2024 23:07:09 +0900");
  EXPECT_EQ(ppd[std::string(kSpoolTimeKey)], myitoa(first));
  EXPECT_EQ(ReuseOrMakeSpoolTime(ppd, kMoment + 86400), first);  // much later: unchanged
  EXPECT_EQ(ppd[std::string(kSpoolTimeKey)], myitoa(first));
}

TEST_F(SpoolTime, StoredValuesThatGiveNoTextAreReplaced) {
  UseZone("UTC0");
  const std::string fresh = MakeSpoolTimeText(kMoment);
  for (const char* stored : {"", "00", "0041", "XYZ", "414", "\xC3\xA9"}) {
    pf::PPDDictionary ppd{{std::string(kSpoolTimeKey), stored}};
    EXPECT_EQ(ReuseOrMakeSpoolTime(ppd, kMoment), fresh) << stored;
    EXPECT_EQ(ppd[std::string(kSpoolTimeKey)], myitoa(fresh));
  }
  // Any non-empty stored text is used as it is, also one another writer made in lower case.
  pf::PPDDictionary ppd{{std::string(kSpoolTimeKey), "6A6b6C"}};
  EXPECT_EQ(ReuseOrMakeSpoolTime(ppd, kMoment), "jkl");
}

TEST_F(SpoolTime, MakeAndStoreReplacesAnEarlierText) {
  UseZone("UTC0");
  pf::PPDDictionary ppd;
  ReuseOrMakeSpoolTime(ppd, kMoment);
  const std::string later = MakeAndStoreSpoolTime(ppd, kMoment + 60);
  EXPECT_EQ(later, "Tue, 5 Mar 2024 14:08:09 +0000");
  EXPECT_EQ(ppd[std::string(kSpoolTimeKey)], myitoa(later));
}

}  // namespace
}  // namespace device
