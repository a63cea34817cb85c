#pragma once
// One trace record for the GUI's monitor ring. The controller puts its shared ring
// behind the sink; the run-time objects only fill the record.
#include <cstdint>

struct MonitorTrace {
    int32_t time = 0;        // whole simulated seconds
    int32_t objectType = 0;  // the definition's kind code
    int32_t kind = 0;
    const char* scenario = "";
    const char* entity = "";
    const char* owner = "";
    const char* detail = "";
    const char* object = "";
    int32_t value = 0;
    const char* extra = "";
};

class MonitorSink {
public:
    virtual void push(const MonitorTrace& record) = 0;

protected:
    ~MonitorSink() = default;
};
