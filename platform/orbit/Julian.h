#pragma once
// A Julian date (days, UT) with the sidereal time of the earth at that moment.

class cJulian {
public:
    cJulian() = default;
    explicit cJulian(double date) : date_(date) {}
    // Day of the year as element-set epochs count it: day 1.0 is 1 January 00:00 UT.
    cJulian(int year, double day);

    double date() const { return date_; }
    // Greenwich mean sidereal time in radians [0, 2 pi) by the IAU 1982 model.
    double toGmst() const;
    // Seconds from other to this date.
    double secondsSince(const cJulian& other) const { return (date_ - other.date_) * 86400.0; }

private:
    double date_ = 0.0;
};
