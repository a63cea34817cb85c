#pragma once
// A plain point of two floats (screen or map units), without a coordinate type.

class UserDataSource;

struct Coord2D {
    float x = 0;
    float y = 0;

    // User data (the parameter block "Coord2D", keys "x" and "y")
    void setUserData(UserDataSource* ui);
    void getUserData(const char* name) const;

    // 1 when p lies in the closed box spanned by the corners a and b.
    static int inBox(const Coord2D& p, const Coord2D& a, const Coord2D& b);
    static Coord2D* midPoint(const Coord2D& a, const Coord2D& b);       // static result
    static Coord2D* lerp(const Coord2D& a, const Coord2D& b, float t);  // static result
};
