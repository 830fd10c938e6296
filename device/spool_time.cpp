#include "device/spool_time.h"

#include <cstdio>

#include "device/credential_forms.h"

namespace device {

std::string MakeSpoolTimeText(std::time_t when) {
  static constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  tzset();  // localtime_r alone may keep a time zone read before TZ last changed
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) {
    // Only a moment outside the calendar's range gets here; the epoch stands in for it.
    const std::time_t epoch = 0;
    localtime_r(&epoch, &local);
  }
  const long zone = local.tm_gmtoff / 36;  // integer division truncates toward zero
  char text[96];
  std::snprintf(text, sizeof text, "%s, %d %s %04lld %02d:%02d:%02d %+05ld", kWeekdays[local.tm_wday], local.tm_mday,
                kMonths[local.tm_mon], local.tm_year + 1900LL, local.tm_hour, local.tm_min, local.tm_sec, zone);
  return text;
}

std::string ReuseOrMakeSpoolTime(pf::PPDDictionary& ppd, std::time_t now) {
  if (const auto stored = ppd.find(std::string(kSpoolTimeKey)); stored != ppd.end()) {
    std::optional<std::string> text = ReadPlainHexForm(stored->second);
    if (text && !text->empty()) return *text;
  }
  return MakeAndStoreSpoolTime(ppd, now);
}

std::string MakeAndStoreSpoolTime(pf::PPDDictionary& ppd, std::time_t now) {
  std::string text = MakeSpoolTimeText(now);
  ppd[std::string(kSpoolTimeKey)] = PlainHexForm(text);
  return text;
}

}  // namespace device
