/*
 * Stands in for a real model in the run time's tests: its parts do no work but write down, in
 * order, what they are told. A model is made by newTestModel() from its code; its class tables
 * turn a part's name into a code, and its factories turn that code into a recording part.
 * compDef() makes the definitions, whose names have to match the table entries for a part to find
 * its own. The part log is shared by the whole test program, so a test clears it first.
 */
#pragma once
// A model class with its class tables, a scripted component and a recording data
// model, over a model definition that holds their definitions.
#include <string>
#include <vector>

#include "dbmodel/SFilRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/UsrInterface.h"
#include "simobjects/Ov_ModelMgr.h"

inline std::vector<std::string>& partLog()
{
    static std::vector<std::string> log;
    return log;
}

// The code a test puts into exitCode is what the model sees as the result of the next run, so a
// test steers the model's end from here.
struct ScriptedComponent : Ov_Component {
    explicit ScriptedComponent(int code) : Ov_Component(code) {}
    void notify(int code, Ov_Value*) override { notified.push_back(code); }
    int cycle() override
    {
        ++ran;
        return exitCode;
    }
    void onReset() override { partLog().push_back(std::string("reset ") + defName()); }
    int handleEvent(int code, Ov_Event*) override
    {
        // Code 0 is answered like the others but not counted as an event.
        if (code)
            ++events;
        return takesEvents;
    }
    void setUserData(UsrInterface* ui) override
    {
        // An interface without a name is logged as an empty one, since a null pointer cannot be
        // appended to a string.
        partLog().push_back(std::string("userData ") + (ui->interfaceName() ? ui->interfaceName() : ""));
        notified.push_back(-1);  // marks where the user data came in
    }
    std::vector<int> notified;
    int ran = 0;
    int exitCode = 0;
    int events = 0;
    int takesEvents = 1;
};

struct RecordingDataModel : Ov_DataModel {
    void notify(int code, Ov_Value*) override { notified.push_back(code); }
    // -2 puts the reset into the same list as the codes, so that its place among them can be
    // checked.
    void onReset() override { notified.push_back(-2); }
    int handleEvent(int, Ov_Event*) override { return 0; }
    std::vector<int> notified;
};

// Each row holds a flag, the code and the name, and the row of zeros ends the table.
inline const ClassEntry kTestComponents[] = {{1, 63, "Fast"}, {1, 64, "Slow"}, {1, 65, "Plain"}, {0, 0, ""}};
inline const ClassEntry kTestSimulinks[] = {{1, 90, "Autopilot"}, {0, 0, ""}};
inline const ClassEntry kTestDataModels[] = {{1, 78, "Status"}, {1, 79, "Fuel"}, {0, 0, ""}};
inline const ClassEntry kTestModels[] = {{1, 7, "Dynamic_Mdl"}, {1, 8, "Nodef_Mdl"}, {0, 0, ""}};

struct TestModel : Ov_Model {
    explicit TestModel(int code) : Ov_Model(code) {}
    const ClassEntry* componentClasses() override { return kTestComponents; }
    const ClassEntry* simulinkClasses() override { return kTestSimulinks; }
    const ClassEntry* dataModelClasses() override { return kTestDataModels; }
    Ov_Component* newComponent(int code) override { return new ScriptedComponent(code); }
    Ov_Component* newSimulink(int code) override { return new ScriptedComponent(code); }
    Ov_DataModel* newDataModel(int code) override
    {
        // A code that is not in the table gives null instead of a part.
        return code == 78 || code == 79 ? new RecordingDataModel : nullptr;
    }
    int cycle() override { return userExit; }
    int userExit = 0;
};

inline Ov_Model* newTestModel(int code) { return code == 7 || code == 8 ? new TestModel(code) : nullptr; }

// A component definition of a period, unscaled, random phase off unless asked.
inline CompRep* compDef(const char* name, float period, int randomPhase = 0, int kind = 18)
{
    CompRep* def = kind == 105 ? new SFilRep(0, 0, name) : new CompRep(0, 0, name);
    // The qualified call runs Root's own setName, whatever a derived class declares under that
    // name.
    def->Root::setName(name);
    def->rate = period;
    def->componentFlag = 0;
    def->randomPhase = static_cast<int16_t>(randomPhase);
    return def;
}
