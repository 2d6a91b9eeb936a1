// A calendar day (year, month 1 to 12, day 1 to 31); a plain value owned by whoever created it.
#ifndef INCLUDES_FRAMEKIT_DATE_HPP
#define INCLUDES_FRAMEKIT_DATE_HPP

class Date
{
public:
    Date(int year_, int month_, int day_);
    virtual ~Date() {}

    // Today in the local calendar, newly allocated: the caller deletes it (delete &date).
    static Date& getCurrentDate();

    int getYearsOfDifference(const Date& anotherDate) const; // |year - anotherDate.year|, months and days ignored
    int getYear() const { return year; }
    int getMonth() const { return month; }
    int getDay() const { return day; }

private:
    int year;  // four digits
    int month; // 1 to 12
    int day;   // 1 to 31
};

#endif
