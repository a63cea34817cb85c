#pragma once
// A 4x4 double matrix used with row vectors: a point p maps to p * M, the
// translation is row 3 and the last column is the homogeneous one. product,
// inverse and transformPoint return one static buffer each.

#include "foundation/DoublePoint.h"

struct Matrix4 {
    double m[4][4] = {};

    void set(const double (&values)[16]);  // row order m00, m01, ... m33
    void makeIdentity();
    Point3d* transformPoint(const Point3d& p) const;
    void preMultiply(const Matrix4& o);                                      // this = o * this
    void postMultiply(const Matrix4& o);                                     // this = this * o
    static void multiply(Matrix4& dst, const Matrix4& a, const Matrix4& b);  // dst = a * b
    static Matrix4* product(const Matrix4& a, const Matrix4& b);
    static bool invertAffine(Matrix4& dst, const Matrix4& src);   // last column (0, 0, 0, 1)
    static bool invertGeneral(Matrix4& dst, const Matrix4& src);  // false when singular
    static bool invert(Matrix4& dst, const Matrix4& src);
    Matrix4* inverse() const;
    void makeRotationYawPitchRoll(float yaw, float pitch, float roll);
    void makeRotationEulerDegrees(const Point3d& angles);
    void toEulerDegrees(Point3d& out) const;
    void toYawPitchRoll(float& yaw, float& pitch, float& roll) const;
    void swapToNorthEastDown();  // east-north-up rows become north-east-down
};

float clampUnit(float v);
void swapXZ(Point3d& triple);
