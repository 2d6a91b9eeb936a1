/*
 * Checks a calendar date value through its stored fields, the year distance between two dates and
 * today's date. The first two checks use fixed dates, while the last compares with the C library's
 * local calendar and so depends on the machine's clock and time zone.
 */
#include "Date.hpp"

#include <gtest/gtest.h>

#include <ctime>

TEST(Date, KeepsItsFields)
{
    const Date date(2009, 12, 31);
    EXPECT_EQ(2009, date.getYear());
    EXPECT_EQ(12, date.getMonth());
    EXPECT_EQ(31, date.getDay());
}

TEST(Date, YearsOfDifferenceIsAbsoluteAndIgnoresMonthsAndDays)
{
    // Only the year numbers are subtracted: 1999-12-31 and 2000-01-01 are a day apart yet give 1.
    const struct
    {
        Date first;
        Date second;
        int years;
    } cases[] = {{Date(2009, 1, 1), Date(2012, 12, 31), 3},
                 {Date(2012, 12, 31), Date(2009, 1, 1), 3},
                 {Date(2020, 1, 1), Date(2020, 12, 31), 0},
                 {Date(1999, 12, 31), Date(2000, 1, 1), 1}};
    for (const auto& row : cases)
        EXPECT_EQ(row.years, row.first.getYearsOfDifference(row.second));
}

TEST(Date, CurrentDateIsTodayInTheLocalCalendar)
{
    // Read the calendar on both sides: a run across midnight sees one of the two days.
    const std::time_t before = std::time(NULL);
    Date& today = Date::getCurrentDate();
    const std::time_t after = std::time(NULL);
    bool isMatched = false;
    for (const std::time_t moment : {before, after})
    {
        struct tm local;
        localtime_r(&moment, &local);
        // struct tm counts years from 1900 and months from 0, so December 2024 arrives as 124 and
        // 11.
        isMatched = isMatched || (today.getYear() == local.tm_year + 1900 && today.getMonth() == local.tm_mon + 1 &&
                                  today.getDay() == local.tm_mday);
    }
    EXPECT_TRUE(isMatched) << today.getYear() << "-" << today.getMonth() << "-" << today.getDay();
    EXPECT_GE(today.getYear(), 2024);
    // The reference is to a heap object that the caller owns.
    delete &today;
}
