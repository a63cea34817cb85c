/*
 * Box test, midpoint and interpolation for float points, and the exchange of a point with named
 * text fields. The two point-returning functions each hand out their own static object, which
 * their next call overwrites.
 */
#include "foundation/Coord2D.h"

#include "foundation/StringCopy.h"
#include "foundation/UserData.h"

#include <cstdio>
#include <cstdlib>

#include <algorithm>

int Coord2D::inBox(const Coord2D& p, const Coord2D& a, const Coord2D& b)
{
    // Sorting the coordinates first lets a and b be any two opposite corners, in either order.
    const float minX = std::min(a.x, b.x);
    const float maxX = std::max(a.x, b.x);
    const float minY = std::min(a.y, b.y);
    const float maxY = std::max(a.y, b.y);
    return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY ? 1 : 0;
}

Coord2D* Coord2D::midPoint(const Coord2D& a, const Coord2D& b)
{
    static Coord2D result;
    result.x = (a.x + b.x) * 0.5f;
    result.y = (a.y + b.y) * 0.5f;
    return &result;
}

Coord2D* Coord2D::lerp(const Coord2D& a, const Coord2D& b, float t)
{
    static Coord2D result;
    // t is not limited: from 2 to 10, 0.25 gives 4 and 1.5 gives 14.
    result.x = a.x + (b.x - a.x) * t;
    result.y = a.y + (b.y - a.y) * t;
    return &result;
}

void Coord2D::setUserData(UserDataSource* ui)
{
    if (!ui)
        return;
    UserDataGroup* group = ui->getGroup("Coord2D");
    if (!group) {
        std::printf("Error Coord2D::setUserData() with %s!\n", ui->interfaceName());
        return;
    }
    float* fields[] = {&x, &y};
    const char* keys[] = {"x", "y"};
    for (int i = 0; i < 2; ++i) {
        const char* value = group->getValue(keys[i]);
        // A missing or empty value keeps the field's present number, while text that is no number
        // sets it to 0, as atof answers.
        if (value && *value)
            *fields[i] = static_cast<float>(std::atof(value));
    }
}

void Coord2D::getUserData(const char* name) const
{
    UserDataSink* sink = userDataSink();
    if (!name || !sink)
        return;
    userDataBegin(*sink, name, "Coord2D");
    userDataField(*sink, "x", strFromFloat(x));
    userDataField(*sink, "y", strFromFloat(y));
    userDataEnd(*sink);
}
