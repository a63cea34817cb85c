#pragma once
// Truck's waiting points in the test database: one logic reference per entry point,
// each waiting on one kind of trigger. rtdemo_dbwriter writes them into rtdemo.rt.

struct DemoTrigger {
    const char* behaviour;
    int switchA, switchB, switchC;  // 12/13/17 time, 14/16 event or fact, 15 condition
    int mode;                       // 2: the time counts from the arming
    const char* timeB;
    const char* timeC;
    const char* names;  // events or fact
};

inline constexpr DemoTrigger kDemoTriggers[] = {
    {"EveryCycle", 12, 0, 0, 0, "00:00:00", "00:00:00", ""},  {"AfterTen", 13, 0, 0, 2, "00:00:00", "00:00:10", ""},
    {"AtTen", 13, 0, 0, 0, "00:00:00", "00:00:10", ""},       {"Counted", 13, 0, 0, 0, "00:00:00", "25", ""},
    {"Uniform", 17, 0, 0, 0, "00:00:05", "00:00:15", ""},     {"OnAB", 0, 14, 0, 0, "00:00:00", "00:00:00", "a,b"},
    {"OnAny", 0, 14, 0, 0, "00:00:00", "00:00:00", "*"},      {"OnFact", 0, 16, 0, 0, "00:00:00", "00:00:00", "Alarm"},
    {"OnCondition", 0, 0, 15, 0, "00:00:00", "00:00:00", ""}, {nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr},
};
