#pragma once
// Time-of-day, duration, cycle-rate and date texts of the database files and
// the console, and the machine clock read through its local time text.
// Texts are scratch strings.

#include <cstdint>

// "hh:mm:ss" (6 digits) or "hh:mm" (4 digits).
int timeIsText(const char* text);
// Seconds of the day; fields are read from the right (seconds after the last
// ':'); a five-character text is hours and minutes. -1 (and -1 in every
// output) for a text that is not a time, or whose minutes pass 59 or seconds 60.
// Hours run past 23: the elapsed-time texts of timeFormat read back ("24:00:00").
float timeTextParse(const char* text, std::int16_t* hours, std::int16_t* minutes, float* seconds);
float timeTextToSeconds(const char* text);
// No ':' and only digits (the empty text too).
int isAllDigits(const char* text);
// The integer of an all-digit text, else -1.
int strDigitsToInt(const char* text);

// "%02d:%02d:%02d" up to 24 hours, "%dd-..." up to 30 days, "%dm/%dd-..." beyond.
char* timeFormatHms(int hours, int minutes, int seconds);
char* timeFormat(double seconds);
// "59s", "2m", "1h2m5s" ...
char* fmtDuration(double seconds);
// "30 hz", "2 sec", "2 min", "2 hrs" or "On Event".
char* fmtRate(double hertz);

// "dd/mm/yyyy" with 8 digits.
int isDateText(const char* text);
// Day number (month - 1) * 29.53059 + (year - 1900) * 365.2421897 + day,
// rounded half up; -1 (and -1 in every output) for a text that is not a date or
// lies outside the calendar (month 1-12, day 1 to the month's length).
int dateTextParse(const char* text, std::int16_t* year, std::int16_t* month, std::int16_t* day);
int dateTextToDays(const char* text);
// 1..12 for "Jan"/"January" .. "Dec"/"December", case ignored; else 0.
int monthFromName(const char* text);
// "", "Jan", "Feb", ... "Jly" ... "Dec" for 0..12; "" outside.
const char* monthShortName(int index);

// The machine's local time (milliseconds are always 0).
void clockTime(int* hours, int* minutes, int* seconds);
void clockDate(int* day, int* month, int* year);
void clockDateTime(int* day, int* month, int* year, int* hours, int* minutes, int* seconds, int* milliseconds);
// Test seam: the clock reads its instant (seconds since 1970 UTC) from src; null restores the machine's.
using ClockSource = std::int64_t (*)();
void clockSetSource(ClockSource src);
