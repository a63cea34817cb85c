// The controller's run-time graphs: the list built from the graph classes of the
// generated code and the database's graph definitions, what their charts ask of the
// controller, and the look-ups of curve sets and charts that every run-time object
// reaches through the run context.

#include "dbmodel/Database.h"
#include "logicdefs/GraphSection.h"
#include "rtc/Ov_RTC.h"
#include "rtc/ShmField.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

#include <cstdint>

namespace {

// Where the "_PopupChart" payload holds the chart's name.
constexpr std::size_t kPopupNameAt = 88;
constexpr std::size_t kPopupNameSize = 80;

Ov_Curves* findCurvesOfController(const char* graph, const char* name)
{
    const Ov_RTC* c = Ov_RTC::global();
    const Ov_GraphList* list = c ? c->graphList() : nullptr;
    return list && graph && name ? list->findCurves(graph, name) : nullptr;
}

Ov_Chart* findChartOfController(const Ov_Entity* entity, const char* name)
{
    const Ov_RTC* c = Ov_RTC::global();
    const Ov_GraphList* list = c ? c->graphList() : nullptr;
    return list ? list->findChart(entity, name) : nullptr;
}

}  // namespace

struct Ov_RTC::ChartLink final : ChartHost {
    explicit ChartLink(Ov_RTC& c) : rtc(c) {}

    const char* dbFolder() override
    {
        if (rtc.hooks_.getDbFolder)
            return rtc.hooks_.getDbFolder();
        const char* dir = rtc.hooks_.getRuntimeDir ? rtc.hooks_.getRuntimeDir() : nullptr;
        return dir ? dir : ".";
    }
    const char* scenarioName() override
    {
        const Ov_Scenario* s = rtc.scenario();
        return s && s->definition ? s->definition->getName() : "";
    }
    Ov_Scenario* currentScenario() override { return rtc.scenario(); }
    Ov_Entity* findEntityById(int id) override
    {
        Ov_Scenario* s = rtc.scenario();
        return s ? s->findEntityById(id) : nullptr;
    }
    void popupChart(int chartId, const char* chartName) override
    {
        unsigned char payload[RtEvents::kPayloadSize] = {};
        shm::store<std::int32_t>(payload, 0, chartId);
        shm::storeText(payload, kPopupNameAt, kPopupNameSize, chartName);
        rtc.simEvents.push("_PopupChart", "", payload, sizeof payload, 0, 0);
    }
    void postMessage(const char* title, const char* text) override { rtc.postMessage(title, text); }
    Ov_Chart* newChart(Ov_Graph* graph, Ov_Entity* entity, int code) override
    {
        return rtc.hooks_.newChart ? rtc.hooks_.newChart(graph, entity, code) : nullptr;
    }
    Ov_Base* findInGraphs(int kind, const char* name) override
    {
        return rtc.graphs_ ? rtc.graphs_->find(kind, name) : nullptr;
    }

    Ov_RTC& rtc;
};

void Ov_RTC::ChartLinkDelete::operator()(ChartLink* link) const { delete link; }

void Ov_RTC::createGraphs()
{
    Database* db = database_.get();
    GraphList* definitions = databaseGraphs(db);
    if (definitions && hooks_.graphClasses) {
        chartLink_.reset(new ChartLink(*this));
        graphHooks_ = GraphHooks{hooks_.graphClasses, hooks_.newGraph, hooks_.newCurves, chartLink_.get(),
                                 [db](int kind, int id) { return db->findByKindId(kind, id); }};
        graphs_ = std::make_unique<Ov_GraphList>();
        graphs_->buildWithCurves(*definitions, graphHooks_);
        if (graphs_->graphs.count == 0)
            graphs_.reset();
    }
    runContext().findCurves = graphs_ ? findCurvesOfController : nullptr;
    runContext().findChart = graphs_ ? findChartOfController : nullptr;
}

void Ov_RTC::buildGraphs()
{
    if (GraphList* definitions = graphs_ ? databaseGraphs(database_.get()) : nullptr)
        graphs_->build(*definitions, graphHooks_);
}

void Ov_RTC::deleteGraphs()
{
    RunContext& ctx = runContext();
    if (ctx.findCurves == findCurvesOfController)
        ctx.findCurves = nullptr;
    if (ctx.findChart == findChartOfController)
        ctx.findChart = nullptr;
    graphs_.reset();
    chartLink_.reset();
}
