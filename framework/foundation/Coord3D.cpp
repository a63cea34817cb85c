/*
 * Midpoint and interpolation for float points with a height, and their exchange with named text
 * fields. Results are returned through static objects, one per function, so a caller must copy a
 * result before calling the same function again.
 */
#include "foundation/Coord3D.h"

#include "foundation/StringCopy.h"
#include "foundation/UserData.h"

#include <cstdio>
#include <cstdlib>

Coord3D* Coord3D::midPoint(const Coord3D& a, const Coord3D& b)
{
    static Coord3D result;
    result.x = (a.x + b.x) * 0.5f;
    result.y = (a.y + b.y) * 0.5f;
    result.z = (a.z + b.z) * 0.5f;
    return &result;
}

Coord3D* Coord3D::lerp(const Coord3D& a, const Coord3D& b, float t)
{
    static Coord3D result;
    // A t outside 0..1 extrapolates beyond a or b.
    result.x = a.x + (b.x - a.x) * t;
    result.y = a.y + (b.y - a.y) * t;
    result.z = a.z + (b.z - a.z) * t;
    return &result;
}

void Coord3D::setUserData(UserDataSource* ui)
{
    if (!ui)
        return;
    UserDataGroup* group = ui->getGroup("Coord3D");
    if (!group) {
        std::printf("Error Coord3D::setUserData() with %s!\n", ui->interfaceName());
        return;
    }
    // Fields and keys are paired by index and must stay in the same order.
    float* fields[] = {&x, &y, &z};
    const char* keys[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const char* value = group->getValue(keys[i]);
        // Only values with text are taken over, so a partial group changes just the coordinates it
        // names.
        if (value && *value)
            *fields[i] = static_cast<float>(std::atof(value));
    }
}

void Coord3D::getUserData(const char* name) const
{
    UserDataSink* sink = userDataSink();
    if (!name || !sink)
        return;
    userDataBegin(*sink, name, "Coord3D");
    userDataField(*sink, "x", strFromFloat(x));
    userDataField(*sink, "y", strFromFloat(y));
    userDataField(*sink, "z", strFromFloat(z));
    userDataEnd(*sink);
}
