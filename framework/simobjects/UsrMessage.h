#pragma once
// User data on the GUI's interface rings: the 244-byte record (code, value text, extra
// text, name), the reading of an interface sent by the GUI, and the report of an
// object's user data to it. The controller puts its shared rings behind the record
// source and the sink; tests use the in-memory queue.
#include <array>
#include <cstdint>
#include <deque>

#include "foundation/UserData.h"

class CInterface;
class UsrInterface;

inline constexpr int kUsrRecordSize = 244;
inline constexpr int kUsrRecCode = 0;
inline constexpr int kUsrRecValue = 4;
inline constexpr int kUsrRecExtra = 84;
inline constexpr int kUsrRecName = 164;
inline constexpr int kUsrRecTextSize = 80;
static_assert(kUsrRecValue + kUsrRecTextSize == kUsrRecExtra);
static_assert(kUsrRecExtra + kUsrRecTextSize == kUsrRecName);
static_assert(kUsrRecName + kUsrRecTextSize == kUsrRecordSize);

// Record codes.
inline constexpr int kUsrEnd = 0;
inline constexpr int kUsrOwnerEntity = 14;
inline constexpr int kUsrNoBehaviour = 69;
inline constexpr int kUsrInterface = 82;
inline constexpr int kUsrNestedGroup = 83;
inline constexpr int kUsrVariable = 84;

class UsrRecord {
public:
    UsrRecord() { bytes.fill(0); }
    UsrRecord(int code, const char* value, const char* extra, const char* name);

    int32_t code() const;
    void setCode(int32_t code);
    // The texts, terminated within their 80 bytes whatever the ring held.
    const char* value(char out[kUsrRecTextSize]) const { return text(kUsrRecValue, out); }
    const char* extra(char out[kUsrRecTextSize]) const { return text(kUsrRecExtra, out); }
    const char* name(char out[kUsrRecTextSize]) const { return text(kUsrRecName, out); }
    void setValue(const char* t) { setText(kUsrRecValue, t); }
    void setExtra(const char* t) { setText(kUsrRecExtra, t); }
    void setName(const char* t) { setText(kUsrRecName, t); }

    std::array<uint8_t, kUsrRecordSize> bytes;

private:
    const char* text(int at, char out[kUsrRecTextSize]) const;
    void setText(int at, const char* t);
};

class UsrRecordSource {
public:
    // The next record into out; 0 when none is waiting.
    virtual int next(UsrRecord& out) = 0;

protected:
    ~UsrRecordSource() = default;
};

// Records in arrival order: a sink for reports and a source for GUI input.
class UsrRecordQueue : public UsrRecordSource, public UserDataSink {
public:
    int next(UsrRecord& out) override;
    // text goes to the value, key to the name, extra to the extra text.
    void push(int code, const char* text, const char* key, const char* extra) override;

    std::deque<UsrRecord> records;
};

// Reads one interface sent by the GUI, up to the code 0 (or the code 83) that ends its
// level; records after it stay queued. Null when no record was waiting.
UsrInterface* readUsrMessage(UsrRecordSource& source);

// The report of an object's user data: an optional header (83), the owner entity's
// definition name (14), the owner's code and name, the class label (82), one record
// per variable of the group (84: value, variable name), and the end (0).
void reportUserData(UserDataSink& sink, const char* header, const char* entityName, int ownerCode,
                    const char* ownerName, const char* label, const CInterface* group);
