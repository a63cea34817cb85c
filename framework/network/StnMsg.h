#pragma once
// A STANAG 4586 message (kind 125): a diagram node that uses one message definition,
// with its number, cycle rate and user data. No run-time component is built from it.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "dbmodel/CycleRate.h"
#include "logicdefs/ReadCheck.h"
#include "network/DefinitionUserData.h"

class StnDef;
class StnMsgList;

class StnMsg : public BaseObj, public ReadCheck {
public:
    static constexpr int kKind = 125;

    StnMsg(int x, int y, const char* name);
    // An empty message into which the source copies itself.
    StnMsg(const StnMsg& source);
    StnMsg& operator=(const StnMsg&) = delete;
    ~StnMsg() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new StnMsg(*this); }
    void getAnchor(int number, Point2i* point) override;
    void relink() override;
    int check() override { return 1; }
    void refresh() override { prepareUserData(); }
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
    UsrInterface* getInterface() override { return userData.get(); }
    void keepValues() override { userData.keepValues(); }
    void clearValues() override { userData.clearVariables(); }
    int specialFlag() override { return 1; }
    void copyTo(BaseObj* dest) override;

    // 1 when the message is sent.
    int isSent() const { return direction == 0 ? 1 : 0; }
    int getDirection() const { return direction; }
    void prepareUserData();
    void setPosition(int px, int py);
    void setNumber(int n) { number = n; }
    // Blanks are removed.
    void setCompactName(const char* text);
    // The definition's name until the link pass resolves it; null when none.
    const char* pendingDefinition() const { return definitionName; }
    void setPendingDefinition(const char* text);
    void dropInterface() { userData.drop(this); }

    CycleRate cycleRate;
    int32_t number = 0;
    int16_t word1 = 1;
    int16_t direction = 0;
    char compactName[80] = {};
    StnDef* definition = nullptr;  // not owned
    StnMsgList* list = nullptr;    // not owned
    DefinitionUserData userData;
    int32_t boxX = 0;
    int32_t boxY = 0;
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    int32_t x = 0;
    int32_t y = 0;

private:
    char* definitionName = nullptr;  // owned
};
