/*
 * Holds a calendar date, reads today's from the local clock, and compares two dates by year number
 * alone, whatever their months and days.
 */
#include "Date.hpp"

#include <cstdlib>
#include <ctime>

Date::Date(int year_, int month_, int day_) : year(year_), month(month_), day(day_)
{
}

Date& Date::getCurrentDate()
{
    const std::time_t now = std::time(NULL);
    struct tm local = {};
    localtime_r(&now, &local);
    return *new Date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int Date::getYearsOfDifference(const Date& anotherDate) const
{
    return std::abs(year - anotherDate.year);
}
