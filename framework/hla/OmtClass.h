#pragma once
// Object classes with their attributes and interaction classes with their parameters,
// and the object-model names of their sharing, ownership, transport and order words.
#include <string>
#include <vector>

#include "hla/OmtRep.h"

struct OmtAttribute {
    char name[512] = "Attribute";
    char datatype[512] = "String";
    char resolution[20] = {};
    char cardinality[30] = "1";
    char units[10] = {};
    char accuracy[10] = "perfect";
    char accuracyCondition[40] = "always";
    char updateType[15] = "NA";
    char updateCondition[40] = "NA";
    char note[67] = {};
    int32_t divest = 0;
    int32_t acquire = 0;
    int32_t publish = 1;
    int32_t subscribe = 1;
    char note2[64] = {};
    std::string semantics;
    char transport[20] = "best_effort";
    char order[20] = "timestamp";
    char dimensions[32] = "NA";
};

struct OmtParameter {
    char name[512] = "Parameter";
    char datatype[512] = "String";
    char note[64] = {};
    std::string semantics;
};

class OmtClass : public OmtRep {
public:
    OmtClass(int x, int y, const char* text) : OmtRep(kOmtClass, x, y, text) {}
    const char* typeName() const override { return "Class"; }
    OmtRep* parent() const override { return parentRec; }
    int hasParent() const override { return parentRec ? 1 : 0; }
    int getNumber() const override { return number; }
    void setFlags(int value) override;
    Base* clone() override { return new OmtClass(*this); }

    static OmtAttribute newAttribute() { return {}; }
    OmtAttribute* findAttribute(const char* name);
    int sortAttributes();
    int depth() const;

    int32_t number = -1;
    int32_t publish = 0;
    int32_t subscribe = 0;
    int32_t number2 = -1;
    std::string semantics;
    std::vector<OmtAttribute> attributes;
    OmtClass* parentRec = nullptr;  // not owned, not stored
    std::vector<OmtRep*> refs;      // not owned, not stored

protected:
    void writeKind(FILE* file) override;
    void readKind(FILE* file, int version) override;
    void clearKind() override;
};

class OmtInteraction : public OmtRep {
public:
    OmtInteraction(int x, int y, const char* text) : OmtRep(kOmtInteraction, x, y, text) {}
    const char* typeName() const override { return "Interaction"; }
    OmtRep* parent() const override { return parentRec; }
    int hasParent() const override { return parentRec ? 1 : 0; }
    int getNumber() const override { return number; }
    void setFlags(int value) override;
    Base* clone() override { return new OmtInteraction(*this); }

    static OmtParameter newParameter() { return {}; }
    OmtParameter* findParameter(const char* name);
    int sortParameters();
    int depth() const;

    int32_t number = -1;
    int32_t publish = 1;
    int32_t subscribe = 1;
    int32_t number2 = -1;
    std::string semantics;
    char transport[20] = "best_effort";
    char order[20] = "receive";
    char dimensions[32] = {};
    std::vector<OmtParameter> parameters;
    std::vector<OmtRep*> refs;            // not owned, not stored
    OmtInteraction* parentRec = nullptr;  // not owned, not stored

protected:
    void writeKind(FILE* file) override;
    void readKind(FILE* file, int version) override;
    void clearKind() override;
};

const char* sharingName(int publish, int subscribe);
inline const char* sharingName(const OmtClass& c) { return sharingName(c.publish, c.subscribe); }
inline const char* sharingName(const OmtInteraction& i) { return sharingName(i.publish, i.subscribe); }
inline const char* attrSharingName(const OmtAttribute& a) { return sharingName(a.publish, a.subscribe); }
const char* ownershipName(const OmtAttribute& a);
// "HLAbestEffort", "HLAreliable" or "NA".
const char* transportName(const char* transport);
// "Receive", "TimeStamp" or "NA".
const char* orderName(const char* order);
// The text, or "NA" when it is empty.
const char* textOrNA(const char* text);
