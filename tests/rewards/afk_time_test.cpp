// The last-seen time record's text and the calendar arithmetic of the time away.
#include <gtest/gtest.h>

#include "rewards/AFKTime.h"

namespace {

TEST(AFKTime, WritesSixNumbersWithoutSpacesAndReadsThemBack) {
  AFKTime at;
  // A fresh record already holds a real date, midnight on 1 January of year 1, because month and
  // day start at 1 rather than 0.
  EXPECT_EQ(afkTimeToText(at), R"({"date":[1,1,1,0,0,0]})");
  at.date = {2024, 2, 29, 23, 59, 59};
  const std::string text = afkTimeToText(at);
  EXPECT_EQ(text, R"({"date":[2024,2,29,23,59,59]})");
  const auto back = afkTimeFromText(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->date, at.date);
}

TEST(AFKTime, RefusesAnythingButSixIntegersFormingARealTime) {
  // Some entries fail by shape, such as a missing key or five numbers, others by range: 2147483648
  // is one past the largest 32-bit int, 2023 has no 29 February, and years 0 and 10000 lie just
  // outside 1 to 9999.
  const char* bad[] = {
      "",
      "not json",
      "[2024,5,1,12,0,0]",
      R"({"time":[2024,5,1,12,0,0]})",
      R"({"date":"2024-05-01"})",
      R"({"date":[2024,5,1,12,0]})",
      R"({"date":[2024,5,1,12,0,0,0]})",
      R"({"date":[2024,5,1,12,0,0.5]})",
      R"({"date":[2024,5,1,12,"0",0]})",
      R"({"date":[2024,5,1,12,0,2147483648]})",
      R"({"date":[2023,2,29,0,0,0]})",
      R"({"date":[2024,4,31,0,0,0]})",
      R"({"date":[2024,13,1,0,0,0]})",
      R"({"date":[2024,5,1,24,0,0]})",
      R"({"date":[2024,5,1,12,60,0]})",
      R"({"date":[2024,5,1,12,0,60]})",
      R"({"date":[0,1,1,0,0,0]})",
      R"({"date":[10000,1,1,0,0,0]})",
      R"({"date":[2024,5,-1,0,0,0]})",
  };
  for (const char* text : bad) {
    // Declared inside the loop so that a reason left by an earlier text cannot pass for this
    // one's.
    std::string why;
    EXPECT_FALSE(afkTimeFromText(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

struct Span {
  rc::DateTime from, to;
  // Negative when "to" lies before "from"; 64 bits because the span from year 1 to 9999 is far
  // beyond 32.
  int64_t seconds;
};

TEST(DateTime, SecondsBetweenAreCalendarArithmeticOnTheFields) {
  const Span spans[] = {
      {{2024, 5, 1, 12, 0, 0}, {2024, 5, 1, 15, 0, 0}, 10800},
      {{2024, 2, 28, 23, 0, 0}, {2024, 3, 1, 1, 0, 0}, 26 * 3600},  // through a leap day
      {{2023, 2, 28, 23, 0, 0}, {2023, 3, 1, 1, 0, 0}, 2 * 3600},
      {{2023, 12, 31, 23, 59, 59}, {2024, 1, 1, 0, 0, 0}, 1},
      // A spring-forward night on many clocks still counts its full 24 hours of fields.
      {{2024, 3, 30, 12, 0, 0}, {2024, 3, 31, 12, 0, 0}, 86400},
      {{2024, 5, 1, 15, 0, 0}, {2024, 5, 1, 12, 0, 0}, -10800},
      {{1, 1, 1, 0, 0, 0}, {1970, 1, 1, 0, 0, 0}, 62135596800},
      {{1, 1, 1, 0, 0, 0}, {9999, 12, 31, 23, 59, 59}, 315537897599},
  };
  for (const Span& s : spans) EXPECT_EQ(rc::secondsBetween(s.from, s.to), s.seconds) << s.from.year << " " << s.to.year;
}

TEST(DateTime, FieldsOfACountOfSecondsRoundTrip) {
  EXPECT_EQ(rc::dateTimeFromSeconds(1700000000), (rc::DateTime{2023, 11, 14, 22, 13, 20}));
  // Counts below zero must round down to the previous day: -1 is day -1 plus 86399 seconds, not
  // day 0 with a negative time.
  EXPECT_EQ(rc::dateTimeFromSeconds(-1), (rc::DateTime{1969, 12, 31, 23, 59, 59}));
  const rc::DateTime epoch{1970, 1, 1, 0, 0, 0};
  // The epoch, a leap day in a century year (29 February 2000), the last second of 2099, and the
  // start of year 1.
  for (int64_t t : {int64_t{0}, int64_t{951782400}, int64_t{4102444799}, int64_t{-62135596800}}) {
    EXPECT_EQ(rc::secondsBetween(epoch, rc::dateTimeFromSeconds(t)), t) << t;
    EXPECT_EQ(rc::secondsFromDateTime(rc::dateTimeFromSeconds(t)), t) << t;
  }
}

}  // namespace
