#pragma once
// Whether a record's last read found every field it scans. The readers of the record
// bases give no answer, so a logic's records note their own scans, and a list that
// holds one tells a damaged file from a complete one by it.
#include <cstdint>

class ReadCheck {
public:
    virtual ~ReadCheck() = default;
    int readDamaged() const { return damaged; }

protected:
    void startRead() { damaged = 0; }
    // Notes a scan that did not get all its fields; answers whether it did.
    bool scanned(bool ok)
    {
        if (!ok)
            damaged = 1;
        return ok;
    }

    int32_t damaged = 0;
};
