#pragma once
// Arc tangents and arc sines as a single-precision field takes them: each is exactly
// static_cast<float> of the C library's double result for the same arguments. The arc
// tangent is found through a shorter double approximation whenever its error bound
// leaves no doubt about the float it rounds to, and through the library itself when it
// does; the arc sine is the library's, which is quicker than any detour through an arc
// tangent.

// static_cast<float>(std::atan2(y, x)), bit for bit.
float atan2AsFloat(double y, double x);
// static_cast<float>(std::asin(z)), bit for bit.
float asinAsFloat(double z);
