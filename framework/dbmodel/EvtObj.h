#pragma once
// Named reference to an event: the name an arrow, entity or scenario waits for,
// with a type, a flag and an attached text.
#include <cstdint>
#include <cstdio>

// Event and fact names hold at most this many characters.
inline constexpr int kEventNameMax = 31;

class EvtObj {
public:
    EvtObj() = default;
    explicit EvtObj(const char* text);
    EvtObj(const EvtObj&) = delete;
    EvtObj& operator=(const EvtObj&) = delete;
    virtual ~EvtObj();

    // Stores a normalised copy: ';' as ',', ", " as ",", double blanks as one,
    // no blanks or tabs at the ends, at most 31 characters. The text is not changed.
    virtual void setName(const char* text);

    void setTypeText(int newType, const char* newText);
    void copyTo(EvtObj* dest) const;
    void write(FILE* file) const;
    void read(FILE* file, int version);

    const char* eventName() const { return name; }

    char name[kEventNameMax + 1] = {};
    int16_t flag = 0;
    int32_t type = 6;
    char* text = nullptr;  // owned

protected:
    void writeHead(FILE* file) const;
    void readHead(FILE* file, int version);
};
