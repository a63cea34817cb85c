#pragma once
// One named, typed parameter of a user-data group: a value text, a default text, and
// optionally a nested interface and two extra texts stored with it in the files.
#include <cstdint>
#include <cstdio>

class CInterface;
class UsrInterface;

inline constexpr int kUsrTextMax = 127;

class UsrVariable {
public:
    UsrVariable();
    UsrVariable(const char* name, const char* value);
    UsrVariable(const UsrVariable&) = delete;
    UsrVariable& operator=(const UsrVariable&) = delete;
    ~UsrVariable();

    // Copies everything; the destination gets id -1, its own copies of the owned
    // texts and a clone of the nested interface held by it.
    void copyTo(UsrVariable* dest) const;
    // Cut to 127 characters and trimmed of blanks and tabs at both ends; 1 when changed.
    int setValue(const char* text);
    int setDefault(const char* text);
    void setName(const char* text);
    void setLabel(const char* text);
    void setExtra1(const char* text);
    // Keeps a copy unless equal (without case) to the current one; null removes it.
    void setExtra2(const char* text);
    void mergeVariable(const UsrVariable* other);
    // Values of types 3 to 7 from a 92-byte entity state record.
    void fillPosition(const uint8_t* entityState);
    void keepValue();
    void restoreValue();
    void clearValue();
    void clearUse();
    void fillLabel();
    // The value, or the default when the value is empty.
    const char* effective() const { return value[0] ? value : defaultValue; }
    int isPointer() const;
    const char* qualifiedName() const;
    const char* nestedSummary() const;
    const char* describe() const;
    const char* describeShort() const;
    int hasNestedNamed(const char* text) const;
    CInterface* firstNestedGroup() const;
    void markUsed();
    static const char* extractTag(const char* pattern, const char* text);
    static int containsTag(const char* pattern, const char* text);
    void writeValue(FILE* file) const;

    // Deletes the nested interface and the extra texts.
    void clear();
    void read(FILE* file, int version, int depth = 0);
    void write(FILE* file) const;

    int16_t id = -1;
    int32_t type = 0;
    int16_t inSummary = 0;
    int16_t useCount = 0;
    int16_t flag1 = 1;
    int16_t flag2 = 0;
    char name[80] = {};
    char typeName[80] = {};
    char description[200] = {};
    char identifier[32] = {};
    char label[80] = {};
    char value[128] = {};
    char defaultValue[128] = {};
    char unit[84] = {};
    CInterface* group = nullptr;     // not owned
    UsrInterface* nested = nullptr;  // owned
    char* extra1 = nullptr;          // owned
    char* extra2 = nullptr;          // owned
    char* kept = nullptr;            // owned 128-byte buffer
};

// Copies text into a field of size bytes, cut to size - 1 characters.
void usrCopyField(char* field, size_t size, const char* text);
