#pragma once
// The definition of one run-time socket (kind 54): transport, role, address and port,
// cast mode, the events that make it send at once, the entity it serves, its cycle
// rate and framing, and its error-report, monitor and address options.
#include <cstdint>
#include <cstdio>
#include <string>

#include "dbmodel/BaseObj.h"
#include "dbmodel/CodeBlock.h"
#include "dbmodel/CycleRate.h"
#include "logicdefs/ReadCheck.h"

class SocketRep : public BaseObj, public ReadCheck {
public:
    static constexpr int kKind = 54;

    SocketRep(int x, int y, const char* name);
    // A socket made to be read from a file, at (0, 0) without a name: its read sets the
    // address, so the host's own address, which a new socket takes, is not looked up.
    struct ForRead {};
    explicit SocketRep(ForRead);
    // No name, then everything of the source (SocketRep::copyTo).
    SocketRep(const SocketRep& source);
    SocketRep& operator=(const SocketRep&) = delete;
    ~SocketRep() override;

    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new SocketRep(*this); }
    void getAnchor(int number, Point2i* point) override;
    void relink() override { needsRelink = 0; }
    Base* forget(Base* record) override;
    Base* getProblem() override { return nullptr; }
    const char* getError() override { return nullptr; }
    void spareActionC() override {}
    int hitAnchor(int px, int py) override;
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
    void decrementHold() override { hold = 0; }
    int isEnabled() override { return disabled == 0 ? 1 : 0; }
    int isDisabled() override { return disabled; }
    void copyTo(BaseObj* dest) override;

    void setBoxPosition(int px, int py);
    // Blanks are removed; the fields keep 19 and 79 characters.
    void setAddress(const char* text);
    void setSendEvents(const char* text);
    void setEntityName(const char* text);
    void setConfigFile(const char* text);
    // The port as the socket uses it: the file's signed 16-bit number read unsigned.
    uint16_t portNumber() const { return static_cast<uint16_t>(port); }
    int hasConfigFile() const { return configFile && *configFile ? 1 : 0; }

    int16_t transport = 0;
    int16_t role = 0;
    int16_t port = 50;
    int16_t castMode = 0;
    char address[20] = {};
    char sendEvents[80] = {};
    char* configFile = nullptr;  // owned; null or empty: no config file
    int16_t boxX = 0;
    int16_t boxY = 0;
    int16_t boxWidth = 100;
    int16_t boxHeight = 40;
    int16_t disabled = 0;
    int16_t errorReports = 1;
    int16_t monitor = 1;
    int16_t framed = 1;
    int16_t bindAny = 0;
    int16_t reuseAddress = 0;
    CodeBlock clientCode;
    CodeBlock serverCode;
    char entityName[80] = {};
    Point2i anchors[4];
    CycleRate cycleRate;

private:
    // Every occurrence of from in the record's code becomes to.
    void renameInCode(const std::string& from, const std::string& to);
};
