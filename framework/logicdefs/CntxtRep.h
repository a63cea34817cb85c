#pragma once
// Context definition (kind 29): a node of a knowledge diagram with an entry and an exit
// point, a cycle rate, an end reaction and its rules in order. A context never has a
// transition arrow: its record holds "NULL" in the arrow's place.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CycleRate.h"
#include "dbmodel/ReactRep.h"
#include "dbmodel/StateObj.h"
#include "foundation/Array.h"
#include "logicdefs/ReadCheck.h"
#include "logicdefs/RuleRep.h"

class CntxtRep : public StateObj, public ReadCheck {
public:
    static constexpr int kKind = 29;
    // Anchors answer within this distance on both axes.
    static constexpr int kHitRange = 5;

    CntxtRep(int x, int y, const char* name);
    // Box, points, rate, reaction, flag, anchors and copies of the rules; id -1.
    CntxtRep(const CntxtRep& source);
    CntxtRep& operator=(const CntxtRep&) = delete;
    // The knowledge base forgets the context and its points first.
    ~CntxtRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new CntxtRep(*this); }
    // 1 the box corner; 2, 3, 5, 6 the editor's anchors; 4 below the box.
    void getAnchor(int number, Point2i* point) override;
    Base* getSelected(int) override { return nullptr; }
    Base* isSelected() override { return nullptr; }
    void select(int delta) override { endReaction.select(delta); }
    // The points and every rule become the context's; a rule without id gets one.
    void relink() override;
    void detach() override {}
    int check() override;
    // The first anchor, 1 to 6, within 5 of the point; else -1.
    int hitAnchor(int px, int py) override;
    // Entry point on anchor 1, exit point on anchor 4.
    int pointAnchor(int type) override;
    void spareActionC() override {}
    void spareActionD() override {}
    int spareQueryG() override { return 0; }
    void copyTo(BaseObj* dest) override;

    // Appends the rule once and owns it; 0 when it was there already or refused.
    int addRule(RuleRep* rule);
    // Kind 30: a new rule of the context with that name; other kinds give null.
    RuleRep* newItem(int kind, const char* name);
    // Takes the rule out and releases it by the mode (-1 the list's own, 1 or 2 delete,
    // other keep); 0 when it is none of the context's.
    int removeRule(RuleRep* rule, int mode);
    int removeRuleAt(int index, int mode);
    // Counts one visit on every rule of the kind (1112 any) not visited yet; answers how
    // many were visited.
    int visitRules(int kind, void* argument);
    int hasKnowledge() const { return knowledge ? 1 : 0; }
    int ruleCount() const { return rules.count; }
    RuleRep* ruleAt(int i) const { return rules.items[i]; }

    CycleRate rate{15.0};
    DArray<RuleRep> rules;  // file order
    ReactRep endReaction;   // raised when the context ends
    int32_t flagWord = 0;   // not stored
    Point2i anchors[4];     // anchors 2, 3, 5 and 6 of the editor

private:
    void releaseRule(RuleRep* rule, int mode);
};
