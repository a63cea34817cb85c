#pragma once
// Task definition (kind 5): a flowchart step whose user code runs at its own cycle
// rate until it returns an exit code; and the task list of a logic.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CycleRate.h"
#include "dbmodel/StateObj.h"
#include "logicdefs/NodeList.h"
#include "logicdefs/ReadCheck.h"

class TaskRep : public StateObj, public ReadCheck {
public:
    static constexpr int kKind = 5;

    TaskRep(int x, int y, const char* name);
    // Box, points, arrow, fields, cycle rate and option word; id -1.
    TaskRep(const TaskRep& source);
    TaskRep& operator=(const TaskRep&) = delete;
    ~TaskRep() override;

    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveTo(int, int) override {}
    Base* clone() override { return new TaskRep(*this); }
    void spareActionC() override {}
    void spareActionD() override {}
    int spareQueryG() override { return 0; }
    const char* defaultSnippet3() override { return nullptr; }
    const char* defaultSnippet4() override { return nullptr; }

    // An exit point, or an arrow that leads nowhere.
    int hasExit() const;
    // A task at 0, 0 without a name or a transition arrow, for a read to fill: the read
    // drops the arrow a new task is made with before it reads the one of the file.
    static TaskRep* madeToRead() { return new TaskRep(ForCopy{}); }

    CycleRate rate;
    int32_t optionWord = 1;

private:
    explicit TaskRep(ForCopy);
    void setDefaults();
};

class TaskList : public NodeList {
public:
    TaskList() : NodeList(TaskRep::kKind, 0) {}

protected:
    BaseObj* makeRecord(int x, int y, const char* name) override { return new TaskRep(x, y, name); }
    BaseObj* makeRecordToRead() override { return TaskRep::madeToRead(); }
};
