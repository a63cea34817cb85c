#pragma once
// An entity's models in creation order: built through it, driven through it every tick.
#include <cstdio>

#include "foundation/Array.h"
#include "simobjects/EntityWork.h"
#include "simobjects/Ov_Model.h"

class ModelList;

class Ov_ModelMgr {
    // A model whose tick would change nothing but the cycle number it saw is passed
    // over, unread, until something wakes it; the number is given back then. First,
    // with the count and items of the models after them: the tick's words on one line.
    uint64_t passing = 0;      // bit i: models.items[i] is passed over
    int64_t passes = 0;        // the cycles that passed some model over
    int32_t passedCycle = 0;   // the cycle number of the last of them
    int32_t passingCount = 0;  // the count of models when the bits were set
    // While some models are passed over and at most two tick, the models that tick, in
    // list order: the tick reaches them from this line without reading the pointer
    // array. Null in the first while unknown; rebuilt by the tick after whatever changes
    // the bits from outside the tick (a wake, a count that changed, the models deleted)
    // dropped it. The array's count and items follow on the same line.
    Ov_Model* tickers_[2] = {nullptr, nullptr};

public:
    Ov_ModelMgr() = default;
    ~Ov_ModelMgr() { deleteAll(); }
    Ov_ModelMgr(const Ov_ModelMgr&) = delete;
    Ov_ModelMgr& operator=(const Ov_ModelMgr&) = delete;

    Ov_Base* create(const char* modelName, const char* objectName, int kind, ModelList* modelList,
                    Ov_Scenario* scenario, Ov_Entity* entity);
    int cycle(int cycleNumber);
    void activateAll(Ov_Event* event, Ov_Base* from);
    int deactivateAll(int code);
    void endAll();
    void notifyAll(int code, Ov_Value* value);
    // Asks the cache for what notifyAll reads, one pointer level per stage (0 to
    // kNoticeStages - 1), so that a walk over many entities can run the stages ahead of
    // its notices. Reads only what is live now and changes nothing.
    static constexpr int kNoticeStages = 4;
    void prefetchNotice(int stage) const;
    // The same for what cycle reads of the models it will not pass over.
    // Inlined by force, so that a walk that runs the stages in turn gets each stage's
    // own code instead of five calls that each choose their stage.
    static constexpr int kTickStages = 5;
    [[gnu::always_inline]] inline void prefetchTick(int stage) const;
    void resetAll();
    void updateAll();
    void printAll(FILE* file);
    void bindAll();
    int saveAll(SnapshotStream& s);
    void loadAll(SnapshotStream& s);
    void relinkAll();
    void stateToFileAll(FILE* file);
    void stateFromFileAll(FILE* file);
    void deliverEvent(Ov_Event* event, int code);
    void setUserData(int kind, UsrInterface* ui);
    void focusAll(Ov_Event* event);
    void unfocusAll(Ov_Event* event);
    void startAll();
    void pauseAll();
    void resumeAll();
    void stopAll();
    Ov_Model* findModel(const char* name) const;
    Ov_Base* find(int kind, const char* name) const;
    Ov_Base* findById(int id) const;
    // New non-owning lists; the caller deletes them.
    KArray<Ov_Base>* collectComponents(const char* name) const;
    KArray<Ov_Base>* collectDataModels(const char* name) const;
    void deleteAll();

    // A model passed over by cycle takes its ticks back, with the cycle number they saw.
    void wake(Ov_Model* m);
    // A model the tick reaches without the array is going: the tick reads the array again.
    void forgetTickers();

    DArray<Ov_Model> models;
    WorkBit work;  // raised by every model that joins
    ReceiversHook receivers;

private:
    void wakeAll();
    // The tick of the first n models from index `from` on, reading the array at each step.
    void tickFrom(int from, int n, int cycleNumber, double now, const Ov_Entity* watched, bool mayPass);
    // Notes the models that tick when at most two do, for the next tick.
    void noteTickers();
    void passOver(Ov_Model* m, uint64_t bit);
};

inline void Ov_ModelMgr::prefetchTick(int stage) const
{
    if (stage == 0) {
        __builtin_prefetch(&passing);
        __builtin_prefetch(&models.items);
        return;
    }
    if (stage == 1) {
        if (!tickers_[0] || !passing)
            __builtin_prefetch(models.items);
        return;
    }
    // Most models are passed over: only those whose bit is clear are visited, and a
    // model's tick reads its tick words and cycle list, not its first line. A list that
    // holds its one entry inside asks for its due components a stage early, as its
    // entry came with its head; one of the heap asks for its entries first.
    auto visit = [stage](const Ov_Model* m) {
        const CycleWaitList& list = m->cycleList;
        if (stage == 2) {
            __builtin_prefetch(&m->lastCycle);
            list.prefetchHead();
        } else if (stage == 3) {
            if (list.entriesInside())
                list.prefetchDue();
            else
                list.prefetchEntries();
        } else if (!list.entriesInside()) {
            list.prefetchDue();
        }
    };
    // The models noted to tick, without the array's line.
    if (tickers_[0] && passing) {
        visit(tickers_[0]);
        if (tickers_[1])
            visit(tickers_[1]);
        return;
    }
    const int n = models.count;
    uint64_t ticking = n >= 64 ? ~passing : ~passing & ((uint64_t{1} << n) - 1);
    while (ticking) {
        visit(models.items[__builtin_ctzll(ticking)]);
        ticking &= ticking - 1;
    }
    for (int i = 64; i < n; ++i)
        visit(models.items[i]);
}
