#pragma once
// A feature kind whose record is the common part, its manager, a data model that keeps
// the values it was given, the factory hooks the programs' generated code would
// install, and a database with one data-model definition.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dbmodel/CInterface.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/EventRing.h"
#include "dbmodel/Database.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/TextBuffer.h"
#include "dbmodel/UsrInterface.h"
#include "features/FeatureHooks.h"
#include "features/FeatureMessage.h"
#include "features/FeatureMgr.h"
#include "features/FeatureSet.h"
#include "features/KmlText.h"
#include "os/MemoryStream.h"
#include "os/tests/TestFiles.h"
#include "simobjects/Ov_DataModel.h"

namespace ftest {

using orvtest::TempDir;

// What the test features were asked to do, in order ("draw Points/A", "gui B 12").
inline std::vector<std::string>& calls()
{
    static std::vector<std::string> log;
    return log;
}

class TestFeature : public VFeature {
public:
    TestFeature(int kind, const char* name, FeatureMgr* owner) : VFeature(kind, name, owner) {}

    void draw(GlView* v) override
    {
        view = v;
        calls().push_back(std::string("draw ") + (manager ? manager->name : "") + "/" + name);
    }
    const char* toKml(int mode) override
    {
        kmlText.used = 0;
        if (kmlText.data)
            kmlText.data[0] = '\0';
        const std::string text = "    <Placemark id=\"" + std::to_string(id) + "\"><name>" + kmlEscape(name) +
                                 "</name><description>mode " + std::to_string(mode) + "</description></Placemark>\n";
        appendText(&kmlText, text.c_str());
        return kmlText.data;
    }
    const char* className() const override { return "TestFeature"; }
    VFeature* cloneAt(float, float) override
    {
        auto* copy = new TestFeature(featureKind, name, manager);
        copyTo(copy);
        return copy;
    }
    int canClone(float, float) override { return cloneable; }
    int pick(float, float, float) override { return 0; }
    VFeature* hitTest(const Coord2D& p) override { return p.x >= hitFrom && p.x <= hitTo ? this : nullptr; }
    int drag(float, float) override { return 0; }
    int endDrag(float, float) override { return 0; }
    int isSelected() override { return selected; }
    void updateFromGui(const FeatureMessage&) override {}
    void onGuiMessage(const FeatureMessage& m) override
    {
        calls().push_back(std::string("gui ") + name + " " + std::to_string(m.code));
    }

    int cloneable = 1;
    float hitFrom = 1, hitTo = 0;  // hit nowhere
};

class TestMgr : public FeatureMgr {
public:
    TestMgr(int kind, const char* name, Database* db = nullptr, EventRing* ring = nullptr)
        : FeatureMgr(kind, name, db, ring)
    {}
    ~TestMgr() override { deleteAll(); }
    VFeature* newFeature() override { return new TestFeature(kind, nullptr, this); }
    const char* className() const override { return "TestMgr"; }
    const char* beginCreate(const char*, int) override { return nullptr; }
    void clear() override { deleteAll(); }

    TestFeature* make(const char* name)
    {
        auto* f = new TestFeature(kind, name, this);
        add(f);
        return f;
    }
};

// A run-time data model that keeps the name of the values it was given.
class TestDataModel : public Ov_DataModel {
public:
    void onReset() override {}
    int handleEvent(int, Ov_Event*) override { return 0; }
    void setUserData(UsrInterface* values) override { given = values ? values->name : "(none)"; }
    std::string given;
};

// The standard managers by name, and data models of class 78.
inline FeatureMgr* testFeatureMgr(const char* name)
{
    static const struct {
        const char* name;
        int kind;
    } known[] = {{"Points", FT_LocPoint},          {"Paths", FT_Path},          {"Trajectories", FT_Trajectory},
                 {"Search_Patterns", FT_SPattern}, {"Special_Zones", FT_SZone}, {"More_Points", FT_LocPoint}};
    for (const auto& k : known)
        if (std::string(name) == k.name)
            return new TestMgr(k.kind, k.name);
    return nullptr;
}

inline Ov_DataModel* testDataModel(int classId) { return classId == 78 ? new TestDataModel : nullptr; }

inline void testCreateFeatureMgrs(FeatureSet* set)
{
    for (const char* name : {"Points", "Paths", "Trajectories", "Search_Patterns", "Special_Zones"})
        if (!set->findManagerByName(name))
            set->addManager(testFeatureMgr(name));
}

// Installs the test hooks for one test and puts the former ones back.
class TestHooks {
public:
    TestHooks() : before_(setFeatureHooks({testFeatureMgr, testDataModel, testCreateFeatureMgrs})) { calls().clear(); }
    ~TestHooks() { setFeatureHooks(before_); }
    TestHooks(const TestHooks&) = delete;
    TestHooks& operator=(const TestHooks&) = delete;

private:
    FeatureHooks before_;
};

// A model "Sensors" with the data-model definition "Radar" (class 78), whose values
// are the group "Radar" with "range" = 100.
inline DModRep* addRadarDefinition(Database& db)
{
    auto* model = new ModelRep("Sensors");
    db.models.add(model);
    auto* radar = new DModRep(0, 0, "Radar");
    radar->id = 78;
    auto* group = new CInterface("Radar");
    group->setVariable("range", "100");
    radar->userData->addGroup(group);
    model->dataModels.add(radar);
    return radar;
}

// A ring that keeps the names of the records pushed.
class RecordingRing : public EventRing {
public:
    int push(const char* name, const char*, const void*, std::size_t, int, int) override
    {
        names.push_back(name);
        return 1;
    }
    std::vector<std::string> names;
};

// What a stream collects, as text.
template <class Write>
std::string written(Write write)
{
    FILE* f = std::tmpfile();
    write(f);
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    std::fclose(f);
    return text;
}

// The text as a read-only stream the test closes.
struct TextStream {
    explicit TextStream(const std::string& text) : bytes(text) { file = osOpenMemory(bytes.data(), bytes.size()); }
    ~TextStream()
    {
        if (file)
            std::fclose(file);
    }
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;
    std::string bytes;
    FILE* file = nullptr;
};

}  // namespace ftest
