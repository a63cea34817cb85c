#pragma once
// Where a platform body asks the GUI's map to draw it: the controller installs its
// graphics channel here (attribute words 1 and 3 at 0, scale 0.5 for a body).
#include <cstdint>

class BodyDrawer {
public:
    // name and second name, the entity's position, width and length (m), heading (rad),
    // the definition's drawing word, and the record's trailing value.
    virtual void drawBody(const char* name, const char* second, double x, double y, double z, float width, float length,
                          float heading, int32_t word, float value) = 0;

protected:
    ~BodyDrawer() = default;
};
