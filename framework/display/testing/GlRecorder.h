#pragma once
// A GL call table that draws nothing and records what it is asked: every call with its
// numeric arguments, and the primitives between glBegin and glEnd with their vertices,
// colours and widths. Installed for the life of the object.
#include <string>
#include <vector>

#include "gl/GlDispatch.h"

struct RecordedCall {
    std::string name;
    std::vector<double> args;
};

struct RecordedVertex {
    float x, y, z;
    float s, t;  // texture coordinates last set
};

struct RecordedPrimitive {
    unsigned mode = 0;
    float color[4] = {0, 0, 0, 1};  // at glBegin
    bool alpha = false;             // colour set with glColor4f
    float width = 0;                // GL line width at glBegin
    bool blend = false;             // GL_BLEND enabled at glBegin
    std::vector<RecordedVertex> vertices;
};

class GlRecorder {
public:
    GlRecorder();
    ~GlRecorder();
    GlRecorder(const GlRecorder&) = delete;
    GlRecorder& operator=(const GlRecorder&) = delete;

    static GlRecorder& current();
    void clear();

    // Calls of that name, in order.
    std::vector<RecordedCall> callsOf(const std::string& name) const;
    int count(const std::string& name) const;
    bool called(const std::string& name) const { return count(name) > 0; }

    std::vector<RecordedCall> calls;
    std::vector<RecordedPrimitive> primitives;
    // State the table keeps as a GL would.
    float color[4] = {1, 1, 1, 1};
    bool alpha = false;
    float width = 1;
    bool blend = false;
    float s = 0, t = 0;
    bool inside = false;
    // Answers of the queries.
    int bitmapCharWidth = 9;    // glutBitmapWidth; glutBitmapLength is this per byte
    int strokeCharWidth = 100;  // glutStrokeWidth; glutStrokeLength likewise
    GLUtesselator* newTess = reinterpret_cast<GLUtesselator*>(0x1000);
    GLuint nextList = 1;
    std::vector<std::vector<unsigned>> callLists;  // the offsets of each glCallLists

    void onCall(const char* name, std::vector<double> args);

private:
    GlDispatch table_;
    const GlDispatch* previous_;
};
