#pragma once
// An empty section that the database stream still carries between its lists.
#include <cstdio>

class GisViewer {
public:
    GisViewer() = default;
    virtual ~GisViewer() = default;
    GisViewer(const GisViewer&) = delete;
    GisViewer& operator=(const GisViewer&) = delete;

    virtual void clear() {}
    virtual void read(FILE* file, int version);
    virtual void write(FILE* file);
    // The database root's link pass calls the first.
    virtual void link() {}
    virtual void spare2() {}
    virtual void spare3() {}
    virtual void spare4() {}
    virtual void spare5() {}
    virtual void spare6() {}
    virtual void spare7() {}
    virtual void spare8() {}
};
