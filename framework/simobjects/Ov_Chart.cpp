/*
 * Writes plotted samples to one text file per chart and manages the charts of a graph. createFor
 * resolves a definition's variables and calls createChart, which gets the object from the host's
 * factory, fills in its links and has an old data file removed. The file is opened by the first
 * setData, not at creation, and a sample after close opens it again. path rebuilds the file name
 * on each call, so scenario name, entity id and definition must stay the same between writing and
 * removal.
 */
#include "simobjects/Ov_Chart.h"

#include <cmath>
#include <cstring>

#include "dbmodel/BaseObj.h"
#include "dbmodel/EntRep.h"
#include "foundation/FileHelpers.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/SnapshotStream.h"

namespace {
// The message names at most this much of the path.
constexpr size_t kMessagePathMax = 150;
}  // namespace

Ov_Chart::~Ov_Chart()
{
    // Levels above 9 never close during the run; the handle still goes with the chart.
    if (file)
        fclose(file);
}

// Scenario Main, entity 12 and definition Speed give Main_12_Speed.cht in the database folder.
std::string Ov_Chart::path() const
{
    const char* folder = host ? host->dbFolder() : "";
    const char* scenarioName = host ? host->scenarioName() : "";
    std::string fileName = std::string(scenarioName ? scenarioName : "") + "_" + std::to_string(entityId) + "_" +
                           (definition ? definition->name : "") + ".cht";
    return joinSidePath(folder, fileName.c_str());
}

void Ov_Chart::notify(int code, Ov_Value*)
{
    if (code == kNotifyFirstRun)
        fileRemove(path().c_str());
}

int Ov_Chart::save(SnapshotStream& s)
{
    s.writeF32(lastX);
    s.writeI32(entityId);
    return 1;
}

void Ov_Chart::load(SnapshotStream& s)
{
    lastX = s.readF32();
    entityId = s.readI32();
}

void Ov_Chart::setData(float x, float y, float z)
{
    if (!definition)
        return;
    if (!file) {
        const std::string where = path();
        file = fopen(where.c_str(), "w");
        if (!file) {
            if (host)
                dirMake(host->dbFolder());
            file = fopen(where.c_str(), "w");
        }
        if (!file) {
            if (host) {
                // 150 characters of path and 45 of fixed text make 195, which fits the 256-byte
                // buffer.
                const std::string cut = where.substr(0, kMessagePathMax);
                char text[256];
                snprintf(text, sizeof text, "Ov_Chart::setData() Error:\ncannot create <%s>!\n", cut.c_str());
                host->postMessage((std::string("Ov_Chart ") + definition->name).c_str(), text);
            }
            return;
        }
        if (host)
            host->popupChart(id, definition->name);
    }
    // Thins the samples unless everySample is set: with step 3 and the last written x at 10, 10.5
    // is dropped and 11 is written. lastX starts at kClosedX, far from ordinary values, so the
    // first sample passes.
    if (definition->everySample == 0 && std::fabs(x - lastX) < definition->xAxis.step / 3.0f)
        return;
    fprintf(file, "%f\t%f\t%f\n", x, y, z);
    // Flushed per line so that the outside GUI can read the sample while the file stays open.
    fflush(file);
    lastX = x;
}

void Ov_Chart::close(int code)
{
    // With closeLevel 3, code 2 leaves the file open and code 3 closes it.
    if (!definition || code < definition->closeLevel)
        return;
    if (file) {
        fclose(file);
        file = nullptr;
    }
    // Puts lastX far away again, so the first sample after a reopening is not thinned out.
    lastX = kClosedX;
}

int Ov_Chart::removeFile()
{
    // Closed first because some systems refuse to delete an open file.
    if (file) {
        fclose(file);
        file = nullptr;
    }
    return fileRemove(path().c_str());
}

int Ov_ChartList::createChart(Ov_Entity* entity, ChartRep* definition, Ov_Graph* graph)
{
    if (!entity || !definition || !graph || !host)
        return 0;
    if (findFor(entity->id, definition->name))
        return 0;
    Ov_Chart* chart = host->newChart(graph, entity, definition->id);
    if (!chart)
        return 0;
    // Definition and host must be set before the notification, since path uses both to find the
    // old file.
    chart->definition = definition;
    chart->owner = graph;
    chart->host = host;
    chart->scenario = host->currentScenario();
    chart->notify(kNotifyFirstRun, nullptr);
    chart->enter(chart->currentEvent);
    // The list already owns the chart in this case, so it is not deleted.
    if (charts.contains(chart))
        return 0;
    if (!charts.add(chart)) {
        delete chart;
        return 0;
    }
    return 1;
}

void Ov_ChartList::createFor(const ChartRep::KindIdLookup& findByKindId, Ov_Graph* graph, ChartRep* definition)
{
    if (!definition || !host)
        return;
    definition->linkVariables(findByKindId);
    for (int i = 0; i < definition->variables.count; ++i) {
        const ChartVariable* variable = definition->variables.items[i];
        const int wanted = variable->entity ? variable->entity->id : variable->entityId;
        Ov_Entity* entity = host->findEntityById(wanted);
        // Several variables of one entity share a single chart, because findFor meets the one made
        // for the first.
        if (entity && definition->enabled && !findFor(entity->id, definition->name))
            createChart(entity, definition, graph);
    }
}

Ov_Chart* Ov_ChartList::findById(int wanted) const
{
    for (int i = 0; i < charts.count; ++i)
        if (charts.items[i]->id == wanted)
            return charts.items[i];
    return nullptr;
}

Ov_Base* Ov_ChartList::findByName(const char* name) const
{
    if (!name)
        return nullptr;
    if (strchr(name, ':'))
        return host ? host->findInGraphs(Ov_Chart::kType, name) : nullptr;
    for (int i = 0; i < charts.count; ++i) {
        const ChartRep* def = charts.items[i]->definition;
        if (def && strcmp(def->name, name) == 0)
            return charts.items[i];
    }
    return nullptr;
}

// For Graph::Speed the name compared is Speed. A name ending at its first colon becomes the empty
// string instead of being read past its end.
Ov_Chart* Ov_ChartList::findFor(int entityId, const char* name) const
{
    if (!name)
        return nullptr;
    // Qualified as graph::chart: the chart's name starts two characters after the colon.
    if (const char* colon = strchr(name, ':'))
        name = colon[1] ? colon + 2 : colon + 1;
    for (int i = 0; i < charts.count; ++i) {
        const Ov_Chart* chart = charts.items[i];
        if (chart->entityId == entityId && chart->definition && strcmp(chart->definition->name, name) == 0)
            return charts.items[i];
    }
    return nullptr;
}

void Ov_ChartList::enterAll()
{
    for (int i = 0; i < charts.count; ++i)
        charts.items[i]->enter(charts.items[i]->currentEvent);
}

void Ov_ChartList::notifyAll(int code, Ov_Value* value)
{
    for (int i = 0; i < charts.count; ++i)
        charts.items[i]->notify(code, value);
}

void Ov_ChartList::printAll(FILE* out)
{
    for (int i = 0; i < charts.count; ++i)
        charts.items[i]->print(out);
}

void Ov_ChartList::closeAll(int code)
{
    for (int i = 0; i < charts.count; ++i)
        charts.items[i]->close(code);
}

void Ov_ChartList::destroy() { charts.clear(1); }
