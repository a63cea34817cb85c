#pragma once
// A routine: a unit of user behaviour that an entity runs as one step of its
// plan, with its cycle rate, three code blocks and optional public data.
#include <memory>

#include "dbmodel/CodeBlock.h"
#include "dbmodel/CycleRate.h"
#include "dbmodel/Root.h"
#include "dbmodel/UsrInterface.h"

class RoutineList;

class RoutineRep : public Root, public CycleRate {
public:
    RoutineRep(const char* name, RoutineList* list);
    ~RoutineRep() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    // Refuses a text that filters to an empty identifier (0, names unchanged).
    int rename(const char* text, int checkUnique) override;

    void resetInterface();
    void makeInterface();
    void copyTo(RoutineRep* target) const;

    CodeBlock mainCode;
    CodeBlock dataCode;
    CodeBlock thirdCode;
    RoutineList* list = nullptr;  // not owned
    std::unique_ptr<UsrInterface> interface;
};

// The default main and data code of a new routine (scratch strings).
const char* routineCodeTemplate();
const char* routineDataTemplate();
