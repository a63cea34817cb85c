/*
 * Builds the simulated entities once and then, on each pass, moves them, prints them and sends
 * their marshalled PDUs as one datagram. The constructor fills in the fields that stay the same;
 * pass() changes the moving ones and writes into stream_, which it empties after sending. Time
 * comes in through the clock argument, and previous_ links one pass to the next, so both must use
 * the same time base. The movers and the oscillator work from the elapsed time, while pass_ serves
 * as timestamp and change counter.
 */
#include "DisTester.h"

#include <cstdio>
#include <ostream>
#include <vector>

#include "dis6/Convert.h"
#include "net/NlLibrary.h"

namespace {

DIS::EntityID entityId(std::uint16_t entity)
{
    DIS::EntityID id;
    id.setSite(0);
    id.setApplication(1);
    id.setEntity(entity);
    return id;
}

DIS::EntityType entityType(std::uint8_t domain, std::uint16_t country, std::uint8_t category, std::uint8_t subcategory,
                           std::uint8_t specific)
{
    DIS::EntityType t;
    t.setEntityKind(1);
    t.setDomain(domain);
    t.setCountry(country);
    t.setCategory(category);
    t.setSubcategory(subcategory);
    t.setSpecific(specific);
    t.setExtra(0);
    return t;
}

// The force letters go out as their character codes: 'b' is 98 and 'r' is 114.
void identify(DIS::EntityStatePdu& pdu, std::uint16_t entity, const char* marking, std::uint8_t force)
{
    pdu.setProtocolVersion(6);
    pdu.setExerciseID(0);
    pdu.setEntityID(entityId(entity));
    pdu.getMarking().setByStringCharacters(marking);
    pdu.setForceId(force);
}

// MakeArticulationParameterType joins the two numbers, so 4096 and 11 become 4107. pass() writes
// values by index, so the rows' order must match its parts[0] to parts[3].
struct PartRow {
    std::uint32_t typeClass, metric;
    std::uint16_t attachedTo;
};
// Azimuth, azimuth rate, and two elevations.
constexpr PartRow kTankParts[] = {{4096, 11, 0}, {4096, 12, 0}, {4416, 13, 1}, {6016, 13, 1}};

constexpr std::uint8_t kDeadReckoningFVW = 5;

}  // namespace

double networkClock()
{
    NLtime t;
    nlTime(&t);
    return static_cast<double>(t.seconds) + static_cast<double>(t.mseconds) * 0.001;
}

DisTester::DisTester(DatagramSender& link, std::ostream& out, const Clock& clock) : link_(link), out_(out)
{
    identify(tank_, 1, "tank", 'r');
    identify(helo1_, 2, "helo1", 'b');
    identify(helo2_, 3, "helo2", 'b');
    tank_.setEntityType(entityType(1, 222, 1, 2, 2));
    helo1_.setEntityType(entityType(2, 225, 20, 2, 10));
    helo2_.setEntityType(entityType(2, 225, 20, 2, 10));
    for (DIS::EntityStatePdu* p : {&tank_, &helo1_, &helo2_})
        p->getDeadReckoningParameters().setDeadReckoningAlgorithm(kDeadReckoningFVW);

    std::vector<DIS::ArticulationParameter> parts;
    for (const PartRow& row : kTankParts) {
        DIS::ArticulationParameter p;
        p.setParameterTypeDesignator(0);  // articulated part
        p.setParameterType(DIS::Convert::MakeArticulationParameterType(row.typeClass, row.metric));
        p.setPartAttachedTo(row.attachedTo);
        parts.push_back(p);
    }
    tank_.setArticulationParameters(parts);
    // Lengths are taken after the parts are attached: four parts of 16 bytes raise the tank from
    // 144 to 208. pass() changes only values, so the lengths still hold later.
    for (DIS::EntityStatePdu* p : {&tank_, &helo1_, &helo2_})
        p->setLength(static_cast<std::uint16_t>(p->getMarshalledSize()));

    // Protocol version 1 and exercise 1 are deliberate test traffic.
    detonation_.setProtocolVersion(1);
    detonation_.setExerciseID(1);
    detonation_.setMunitionID(entityId(4));
    DIS::EventID event;
    event.setSite(0);
    event.setApplication(1);
    event.setEventNumber(0);
    detonation_.setEventID(event);
    // Both IDs were set by identify() above, so this has to follow it: firing entity 2, target
    // entity 1.
    detonation_.setFiringEntityID(helo1_.getEntityID());
    detonation_.setTargetEntityID(tank_.getEntityID());
    detonation_.setVelocity(DIS::Vector3Float{});
    DIS::Vector3Double at;
    at.setX(50);
    at.setY(50);
    at.setZ(50);
    detonation_.setLocationInWorldCoordinates(at);
    DIS::BurstDescriptor burst;
    burst.setWarhead(1000);
    burst.setFuse(200);
    burst.setQuantity(1);
    burst.setRate(1);
    detonation_.setBurstDescriptor(burst);
    detonation_.setDetonationResult(5);
    detonation_.setLength(static_cast<std::uint16_t>(detonation_.getMarshalledSize()));

    stream_.reserve(1024);
    previous_ = clock();
}

void DisTester::printEntity(const char* label, const DIS::EntityStatePdu& pdu)
{
    char line[160];
    const DIS::Vector3Double& l = pdu.getEntityLocation();
    std::snprintf(line, sizeof line, "%s %d (%f,%f,%f)\n", label, pdu.getEntityID().getEntity(), l.getX(), l.getY(),
                  l.getZ());
    out_ << line;
}

void DisTester::pass(const Clock& clock, const Sleep& sleep)
{
    const double now = clock();
    const double dt = now - previous_;

    // References, so that the by-value loop variable still changes the members themselves.
    struct Flight {
        CircleMover& mover;
        DIS::EntityStatePdu& pdu;
    };
    for (Flight f : {Flight{mover1_, helo1_}, Flight{mover2_, helo2_}}) {
        f.mover.step(dt);
        f.pdu.setEntityLocation(f.mover.location());
        f.pdu.setEntityOrientation(f.mover.orientation());
        f.pdu.setEntityLinearVelocity(f.mover.velocity());
        f.pdu.setTimestamp(pass_);
        printEntity("Helo", f.pdu);
    }

    oscillator_.step(dt);
    auto& parts = tank_.getArticulationParameters();
    // The indicator has 8 bits, so pass 256 shows 0 again.
    const auto change = static_cast<std::uint8_t>(pass_ & 0xFF);
    parts[0].setParameterValue(oscillator_.ramp());
    parts[0].setChangeIndicator(change);
    parts[1].setParameterValue(oscillator_.rampRate());
    parts[1].setChangeIndicator(0);
    parts[2].setParameterValue(oscillator_.firstOutput());
    parts[2].setChangeIndicator(0);
    parts[3].setParameterValue(oscillator_.secondOutput());
    parts[3].setChangeIndicator(change);
    printEntity("Tank", tank_);

    helo1_.marshal(stream_);
    helo2_.marshal(stream_);
    tank_.marshal(stream_);
    // Each timer must be ticked on every pass, since it only adds up the dt it is given.
    if (detonationTimer_.tick(dt)) {
        detonation_.marshal(stream_);
        out_ << "detonation!\n";
    }
    if (reportTimer_.tick(dt))
        out_ << "frame:" << pass_ << "\t dt:" << dt << '\n';
    out_.flush();

    link_.send(stream_.data(), stream_.size());
    stream_.clear();

    ++pass_;
    sleep(kSleepMs);
    // The time read before the sleep is kept, so the next dt includes the sleep: reads at 100 and
    // 110.02 give 10.02, which is over the detonation period.
    previous_ = now;
}
