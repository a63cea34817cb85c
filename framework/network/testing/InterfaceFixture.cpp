// The interface definitions of the fixture database "interfaces_687.db": DDS topics with
// a type definition of each sub-kind, two CIGI packets joined by their arrow with user
// data and CIGI settings that differ from the defaults, two MQTT clients with topics, and
// STANAG 4586 messages with definitions and parameters.
#include <cstring>

#include "network/testing/NetworkDefinitions.h"

#include "network/NetworkSection.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/StringCopy.h"

namespace nettest {

namespace {

// Builds user data with a single group that holds a single variable. The caller owns the result
// and must delete it.
UsrInterface* dataWith(const char* group, const char* variable, const char* value)
{
    auto* data = new UsrInterface(nullptr, group);
    auto* own = new CInterface(group);
    own->setVariable(variable, value);
    data->addGroup(own);
    return data;
}

}  // namespace

// Adds to the lists in nets and does not empty them first, so it expects them freshly made. A
// value changed here should still differ from the member's default, or a field lost between
// writing and reading would go unnoticed.
void fillInterfaceNetworks(Networks& nets)
{
    DdsList& dds = nets.ddsList;
    dds.code.text = strDup("// DDS settings\n");
    dds.disabled = 1;
    // The cast is unchecked, so the kind number must fit the class: 146 for DdsTopic, 127 for
    // CigiPkt, 165 for ClientRep and 125 for StnMsg.
    auto* track = static_cast<DdsTopic*>(nets.create(146, 100, 50, "Track"));
    track->setTypeName("Track Type");
    track->opt3 = 2;
    track->w = 80;
    track->h = 30;
    track->cycleRate.setRate(2);
    auto* status = static_cast<DdsTopic*>(nets.create(146, 100, 150, "Status"));
    status->direction = 1;
    status->opt1 = 4;
    // With the type (148), the enumeration (149) and the union (150) below, this record of
    // sub-kind 0 completes the four sub-kinds.
    nets.insert(new TopicStruct(300, 50, "Plain"));
    nets.create(148, 300, 100, "TrackType");
    nets.create(149, 300, 150, "Mode");
    // An editor lists no union, but a file may hold one.
    auto* choice = new TopicUnion(300, 200, "Choice");
    // TopicDef::add would refuse the union, so its steps are done by hand: number, owner, then the
    // array itself. No sort follows, so the union stays last until the list is linked.
    choice->assignId();
    choice->list = &dds.definitions;
    dds.definitions.defs.add(choice);
    dds.definitions.listWord = 2;

    PacketList& cigi = nets.packetList;
    cigi.multicast = 1;
    usrCopyField(cigi.address, sizeof cigi.address, "239.1.2.3");
    cigi.firstPort = 9100;
    cigi.secondPort = 9101;
    cigi.words[0] = 1;
    cigi.words[3] = 7;
    cigi.words[6] = 0;
    cigi.words[9] = 5;
    cigi.code[1].text = strDup("cigiStart();\n");
    cigi.variable.setName("ViewMode");
    cigi.variable.setValue("7");
    cigi.variable.setExtra1("view.mode");
    cigi.reference = strDup("ViewRef");
    auto* view = static_cast<CigiPkt*>(nets.create(127, 200, 100, "sView"));
    view->setLabel("View control");
    view->setCompactName("View Ctl");
    view->always = 1;
    view->setDataModel("EntityState");
    view->userCode.text = strDup("void sView() { rView(); }\n");
    view->createPoint(2);
    // The target is given by name because the packet "rView" is created only further down; the two
    // spellings must agree.
    view->arrow->ends.targetName = strDup("rView");
    UsrInterface* viewData = dataWith("sView", "Fov", "45");
    view->setInterface(viewData);
    // The data is still owned here after setInterface and is emptied and deleted at once, so
    // nothing below may use viewData.
    viewData->clear(kAnyKind);
    delete viewData;
    auto* reply = static_cast<CigiPkt*>(nets.create(127, 200, 300, "rView"));
    reply->direction = 1;
    reply->trace = 0;

    ClientList& mqtt = nets.clientList;
    usrCopyField(mqtt.host, sizeof mqtt.host, "broker.local");
    mqtt.port = 1884;
    mqtt.keepAlive = 30;
    auto* sensors = static_cast<ClientRep*>(nets.create(165, 400, 100, "Sensors"));
    sensors->setTopicPrefix("/plant");
    sensors->setCompactName("Plant sensors");
    // One topic has slashes at both ends and the next has none, so both spellings are present
    // under the prefix.
    sensors->addTopic("/sensors/temp/");
    sensors->addTopic("sensors/wind");
    sensors->word3 = 3;
    auto* commands = static_cast<ClientRep*>(nets.create(165, 400, 300, "Commands"));
    commands->direction = 1;
    commands->trigger = 1;
    commands->addTopic("cmd");

    StnMsgList& stanag = nets.stnMsgList;
    stanag.port = 45200;
    stanag.flag = 1;
    usrCopyField(stanag.mainText, sizeof stanag.mainText, "Vehicle link");
    auto* vehicle = static_cast<StnDef*>(nets.insert(new StnDef(&stanag.definitions, 500, 100, "VehicleId")));
    vehicle->number = 20;
    usrCopyField(vehicle->shortCode, sizeof vehicle->shortCode, "VID");
    vehicle->setNote("Vehicle identification");
    // The parameter is filled in before the explicit add further down puts it among the
    // definition's parameters.
    StnParam* first = vehicle->newParameter();
    usrCopyField(first->name, sizeof first->name, "VehicleType");
    first->setText("Type of the vehicle");
    vehicle->parameters.add(first);
    // No name is set for this one, so it keeps whatever newParameter gave it.
    StnParam* second = vehicle->newParameter();
    usrCopyField(second->label, sizeof second->label, "deg");
    // 0.5 is exact in binary floating point, so it can be compared after a trip through text
    // without rounding trouble.
    second->factor = 0.5f;
    vehicle->parameters.add(second);
    auto* control = static_cast<StnDef*>(nets.insert(new StnDef(&stanag.definitions, 500, 200, "Control")));
    control->number = 42;
    control->words[0] = 9;
    auto* message = static_cast<StnMsg*>(nets.create(125, 600, 100, "Identify"));
    // The number equals that of "VehicleId", but the tie between the two is the name set below,
    // not the number.
    message->number = 20;
    message->setCompactName("Id msg");
    // Only the name is stored. The definition pointer waits for the link pass, and until then
    // countUsers does not count this message for "VehicleId".
    message->setPendingDefinition("VehicleId");
    auto* group = new CInterface("Identify");
    group->setVariable("Tail", "A7");
    // The group goes straight into the message's own user data, so unlike the packet's data above
    // there is nothing to delete here.
    message->getInterface()->addGroup(group);
    // This message names no definition, which covers the null case in copying and counting. Its
    // direction of 1 makes isSent answer 0, while "Identify" is left at its own direction.
    auto* orphan = static_cast<StnMsg*>(nets.create(125, 600, 200, "Orphan"));
    orphan->direction = 1;
}

}  // namespace nettest
