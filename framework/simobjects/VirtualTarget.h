#pragma once
// The function a virtual call of `member` reaches for the object's class, where the compiler
// can tell it (GCC's bound member function extension), as a plain function taking the object;
// null elsewhere, and the caller keeps calling through the object.
template <class Fn, class T, class Member>
Fn virtualTarget(T* object, Member member)
{
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    return reinterpret_cast<Fn>(object->*member);
#pragma GCC diagnostic pop
#else
    (void)object;
    (void)member;
    return nullptr;
#endif
}
