#pragma once
// A pointer array of run-time objects with the operations that apply one virtual
// operation to every element in order, and finds by id or definition name. The owner
// sets whether the list deletes its elements (mode 1) or keeps them (mode 0).
#include <cstdio>

#include "foundation/Array.h"

class Ov_Base;
class Ov_Event;
class Ov_Value;
class SnapshotStream;

// The walk every run-time list makes: the count is read before each step, so an element
// that removes itself or adds another during its call is seen or skipped by the new
// count, never read past it.
template <class T, class F>
void forEachElement(const Array<T>& list, F&& apply)
{
    for (int i = 0; i < list.count; ++i)
        apply(list.items[i]);
}

template <class T>
T* findElementById(const Array<T>& list, int id)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]->id == id)
            return list.items[i];
    return nullptr;
}

class Ov_BaseList : public Array<Ov_Base> {
public:
    // Out of line, as the destructor: both may release elements, whose class is only
    // declared here.
    explicit Ov_BaseList(int ownership = 0);
    ~Ov_BaseList();

    int saveAll(SnapshotStream& s);
    void loadAll(SnapshotStream& s);
    void relinkAll();
    void bindAll();
    void notifyAll(int code, Ov_Value* value);
    void notifyEnabled(int code, Ov_Value* value);
    int deactivateAll(int code);
    void stopAll();
    void printEnabled(FILE* file);
    void printAll(FILE* file);
    void enterAll();
    void activateAll(Ov_Event* event, Ov_Base* from);
    Ov_Base* findById(int id) const;
    Ov_Base* findByDefName(const char* name) const;
    Ov_Base* findByDefNames(const char* name, const char* second) const;
    void addUnique(Ov_Base* element) { add(element, 1); }
};
