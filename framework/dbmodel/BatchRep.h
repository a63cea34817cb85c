/*
 * Declares the batch node and the state a run reads from it. Whether it takes part is told by skip
 * alone, which isEnabled and isDisabled report from opposite sides, while start marks where a run
 * begins. The editor's moving and picking operations are overridden to do nothing.
 */
#pragma once
// One batch of a batch run: a diagram node whose transition arrow leads to the
// next batch of its chain.
#include <cstdint>

#include "dbmodel/StateObj.h"

// BatchList.h includes this header, so the list is only declared here.
class BatchList;

// Kept in floating point; getAnchor cuts the values down to whole numbers.
struct AnchorF {
    float x = 0.0f;
    float y = 0.0f;
};

class BatchRep : public StateObj {
public:
    BatchRep(BatchList* list, int x, int y, const char* name);
    BatchRep(BatchList* list, BatchRep* source);
    ~BatchRep() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override;
    void getAnchor(int type, Point2i* out) override;
    void relink() override;
    int check() override { return 1; }
    Base* forget(Base* record) override;
    void spareActionC() override {}
    int hitAnchor(int px, int py) override;
    void spareActionD() override { displayA = 0; }
    void deselect() override;
    // Replaces the countdown of hold in BaseObj, which is left alone here.
    void decrementHold() override { displayB = 0; }
    int isEnabled() override { return skip == 0 ? 1 : 0; }
    int isDisabled() override { return skip; }
    int spareQueryG() override { return 0; }
    void copyTo(BaseObj* target) override;

    void copyFields(BatchRep* target);
    // The batch the transition arrow leads to, or null.
    BatchRep* successor() const;
    void makeStart();
    void markChain();
    int chainEnd();

    // A new batch is skipped until a start batch or its chain enables it.
    int32_t skip = 1;
    int32_t start = 0;
    int32_t runs = 0;
    char reference[80] = {};
    int32_t displayA = 0;
    int32_t displayB = 0;
    Point2i handles[2];
    BatchList* list = nullptr;  // not owned
    AnchorF anchors[4];
};
