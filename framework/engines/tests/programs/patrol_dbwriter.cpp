// Writes the node-building fixture patrol_nodes.rt with the database's own writer: a
// database whose one logic "Patrol" holds a top-level task T with an entry point that
// waits on the cycle list, a group G holding a second task T, a state S with an entry
// and an exit point, an action A with its attached delay, and a link from the top-level
// T to S. Usage: patrol_dbwriter <folder>. Prints the ids the file was saved with, read
// back, as the generated tables of the engines tests carry them.
#include <cstdio>

#include "common/DatabaseSections.h"
#include "dbmodel/Database.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/tests/EmptyNetworkSection.h"
#include "foundation/IdCounter.h"
#include "logicdefs/LogicSection.h"
#include "logicdefs/LogkList.h"

namespace {

void printNode(const char* kind, const BaseObj* node)
{
    std::printf("%s %s [%s] id %d", kind, node->name, node->description ? node->description : "", node->id);
    for (int point : {2, 3})
        if (const BaseObj* p = const_cast<BaseObj*>(node)->getPoint(point))
            std::printf(" point %d id %d", point, p->id);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: patrol_dbwriter <folder>\n");
        return 2;
    }
    installDatabaseSections();
    installLogicdefsSections();
    dbtest::installEmptyNetworkSection();
    {
        Database db;
        idSetCounter(&db.idCounter);
        LogkRep* logic = databaseLogics(&db)->add(new LogkRep("Patrol"));
        auto* top = static_cast<TaskRep*>(logic->newObject(TaskRep::kKind, 100, 100, "T"));
        auto* entry = static_cast<PointRep*>(top->createPoint(2));
        entry->trigger.switchA = kTriggerCycleList;
        logic->newObject(GroupRep::kKind, 300, 100, "G");
        BaseObj* inner = logic->newObject(TaskRep::kKind, 300, 200, "T");
        inner->setDescription("G");
        auto* state = static_cast<StateRep*>(logic->newObject(StateRep::kKind, 100, 300, "S"));
        state->createPoint(2);
        state->createPoint(3);
        auto* action = static_cast<ActnRep*>(logic->newObject(ActnRep::kKind, 300, 300, "A"));
        action->delayRep();
        logic->links.newLink(logic, top, 3, state, 2, "L");
        logic->addGroupMembers();
        logic->assignId();
        if (!db.saveRt(argv[1], "patrol_nodes"))
            return 1;
    }
    Database back;
    idSetCounter(&back.idCounter);
    if (!back.loadRt(argv[1], "patrol_nodes"))
        return 1;
    LogkRep* logic = databaseLogics(&back)->findLogic("Patrol");
    if (!logic)
        return 1;
    std::printf("logic %s id %d\n", logic->name, logic->id);
    const struct {
        const char* kind;
        const NodeList& list;
    } lists[] = {{"task", logic->tasks},     {"group", logic->groups}, {"state", logic->states},
                 {"action", logic->actions}, {"delay", logic->delays}, {"link", logic->links}};
    for (const auto& l : lists)
        for (int i = 0; i < l.list.records.count; ++i)
            printNode(l.kind, l.list.records.items[i]);
    return 0;
}
