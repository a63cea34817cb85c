#pragma once
// A plain point of three floats (screen or map units), without a coordinate type.

class UserDataSource;

struct Coord3D {
    float x = 0;
    float y = 0;
    float z = 0;

    // User data (the parameter block "Coord3D", keys "x", "y" and "z")
    void setUserData(UserDataSource* ui);
    void getUserData(const char* name) const;

    static Coord3D* midPoint(const Coord3D& a, const Coord3D& b);       // static result
    static Coord3D* lerp(const Coord3D& a, const Coord3D& b, float t);  // static result
    void assign(const Coord3D& other);
};
