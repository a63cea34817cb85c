#pragma once
// The report of a component's or data model's user data to the GUI, record by record
// on the "sim" interface ring: owner entity (14), owning behaviour (its code and name,
// or 69 and ""), the block (82), one record per variable (84) and the end (0).
#include <cstdint>

class Ov_Base;
class Ov_Behavior;

class ObjectReport {
public:
    void begin(Ov_Base* owner, Ov_Behavior* behaviour, const char* block);
    void put(const char* key, const char* value);
    int end();
    static int send(int code, const char* text);
    // The whole message at once.
    static void whole(Ov_Base* owner, Ov_Behavior* behaviour, const char* block, const char* value, const char* key);

    int16_t open = 0;
};
