/*
 * Builders fill PDUs with fixed values, encode() marshals one into a byte vector, and the be*
 * readers pick numbers back out of that vector at a given offset. The PDU builders share param()
 * and type(), which derive a whole record from one small integer, so a reader can recompute the
 * expected value of a field from its index or base. Each PDU builder sets the length as its last
 * step, once everything that counts towards the size is in place. Nothing is shared between calls,
 * so a returned PDU can be altered freely.
 */
#pragma once
// PDUs with a distinct value in every field, so a field written at the wrong offset or
// in the wrong order shows, and plain big-endian readers that do not use the codec.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dis6/CreateEntityPdu.h"
#include "dis6/DataStream.h"
#include "dis6/DetonationPdu.h"
#include "dis6/EntityStatePdu.h"
#include "dis6/RemoveEntityPdu.h"

namespace sample {

// The high byte comes first: 0x12, 0x34 at o gives 0x1234. Reading through at() makes an offset
// past the end throw std::out_of_range instead of returning stray memory, and the wider readers
// inherit that.
inline std::uint16_t be16(const std::vector<std::uint8_t>& b, std::size_t o)
{
    return static_cast<std::uint16_t>(b.at(o) << 8 | b.at(o + 1));
}
inline std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t o)
{
    // The high half is widened before the shift; as a plain int, a half of 0x8000 or more would
    // not fit after moving up 16 bits.
    return std::uint32_t{be16(b, o)} << 16 | be16(b, o + 2);
}
inline float bef32(const std::vector<std::uint8_t>& b, std::size_t o) { return std::bit_cast<float>(be32(b, o)); }
inline double bef64(const std::vector<std::uint8_t>& b, std::size_t o)
{
    // The word at o is the high half, whatever the byte order of the host, because the value is
    // built by shifts and only then reinterpreted as a double.
    return std::bit_cast<double>(std::uint64_t{be32(b, o)} << 32 | be32(b, o + 4));
}

inline std::vector<std::uint8_t> bytesOf(const DIS::DataStream& s) { return {s.bytes().begin(), s.bytes().end()}; }

// Works for any type with a marshal(DataStream&) callable on a const object. The be* readers fit
// only the default DIS::BIG; bytes made with another order need a different reader.
template <typename P>
std::vector<std::uint8_t> encode(const P& pdu, DIS::Endian e = DIS::BIG)
{
    DIS::DataStream s(e);
    pdu.marshal(s);
    return bytesOf(s);
}

// Every field follows from i except the designator, which alternates between 0 and 1. For i = 2
// the record holds 0, 12, 2, 4749 and 3.0, and a swapped or repeated record shows up in the change
// indicator.
inline DIS::ArticulationParameter param(int i)
{
    DIS::ArticulationParameter p;
    p.setParameterTypeDesignator(static_cast<std::uint8_t>(i % 2));
    p.setChangeIndicator(static_cast<std::uint8_t>(10 + i));
    p.setPartAttachedTo(static_cast<std::uint16_t>(i));
    p.setParameterType(4107u + 321u * static_cast<std::uint32_t>(i));
    p.setParameterValue(0.5 + 1.25 * i);
    return p;
}

// Consecutive small values, with the country lifted by 220 to stand apart: type(1) gives 1, 2,
// 221, 3, 4, 5, 6. Bases used together in one PDU should be at least 6 apart, as 1 and 7 are
// below, or their values overlap.
inline DIS::EntityType type(int base)
{
    DIS::EntityType t;
    t.setEntityKind(static_cast<std::uint8_t>(base));
    t.setDomain(static_cast<std::uint8_t>(base + 1));
    t.setCountry(static_cast<std::uint16_t>(220 + base));
    t.setCategory(static_cast<std::uint8_t>(base + 2));
    t.setSubcategory(static_cast<std::uint8_t>(base + 3));
    t.setSpecific(static_cast<std::uint8_t>(base + 4));
    t.setExtra(static_cast<std::uint8_t>(base + 5));
    return t;
}

// params is the number of articulation records appended; zero or less appends none. The entity
// number and marking are arguments so that several distinguishable entities can be made.
inline DIS::EntityStatePdu entityState(int params, std::uint16_t entity = 3, const char* marking = "helo1")
{
    DIS::EntityStatePdu p;
    p.setExerciseID(7);
    p.setTimestamp(123456);
    p.getEntityID().setSite(1);
    p.getEntityID().setApplication(2);
    p.getEntityID().setEntity(entity);
    p.setForceId(4);
    p.setEntityType(type(1));
    p.setAlternativeEntityType(type(7));
    p.getEntityLinearVelocity().setX(1.5f);
    p.getEntityLinearVelocity().setY(-2.5f);
    p.getEntityLinearVelocity().setZ(3.25f);
    // At this magnitude a float can only step by 0.25, so the .125 is lost if the coordinate is
    // ever narrowed from double.
    p.getEntityLocation().setX(4000000.125);
    p.getEntityLocation().setY(-20.5);
    p.getEntityLocation().setZ(30.75);
    p.getEntityOrientation().setPsi(0.1f);
    p.getEntityOrientation().setTheta(-0.2f);
    p.getEntityOrientation().setPhi(30.0f);
    // Four different bytes, so a reversed or shifted word is visible in the encoded data.
    p.setEntityAppearance(0x01020304);
    auto& dr = p.getDeadReckoningParameters();
    dr.setDeadReckoningAlgorithm(5);
    for (int i = 0; i < 15; ++i)
        dr.getOtherParameters()[i] = static_cast<std::uint8_t>(i + 1);
    dr.getEntityLinearAcceleration().setX(1.f);
    dr.getEntityLinearAcceleration().setY(2.f);
    dr.getEntityLinearAcceleration().setZ(3.f);
    dr.getEntityAngularVelocity().setX(4.f);
    dr.getEntityAngularVelocity().setY(5.f);
    dr.getEntityAngularVelocity().setZ(6.f);
    p.getMarking().setCharacterSet(1);
    p.getMarking().setByStringCharacters(marking);
    p.setCapabilities(0x0A0B0C0D);
    for (int i = 0; i < params; ++i)
        p.getArticulationParameters().push_back(param(i));
    // Has to follow the loop, since the size grows with each articulation record. The cast keeps
    // 16 bits, so params must stay small enough for the size to fit.
    p.setLength(static_cast<std::uint16_t>(p.getMarshalledSize()));
    return p;
}

// The four identifiers run from 1 to 12 in the order they are set here, so a swapped pair or a
// shifted component can be told from the number alone. params works as in entityState().
inline DIS::DetonationPdu detonation(int params)
{
    DIS::DetonationPdu p;
    p.setProtocolVersion(1);
    p.setExerciseID(1);
    p.setTimestamp(99);
    p.getFiringEntityID().setSite(1);
    p.getFiringEntityID().setApplication(2);
    p.getFiringEntityID().setEntity(3);
    p.getTargetEntityID().setSite(4);
    p.getTargetEntityID().setApplication(5);
    p.getTargetEntityID().setEntity(6);
    p.getMunitionID().setSite(7);
    p.getMunitionID().setApplication(8);
    p.getMunitionID().setEntity(9);
    p.getEventID().setSite(10);
    p.getEventID().setApplication(11);
    p.getEventID().setEventNumber(12);
    p.getVelocity().setX(1.5f);
    p.getVelocity().setY(2.5f);
    p.getVelocity().setZ(-3.5f);
    p.getLocationInWorldCoordinates().setX(50.25);
    p.getLocationInWorldCoordinates().setY(-60.5);
    p.getLocationInWorldCoordinates().setZ(70.75);
    p.getBurstDescriptor().setMunition(type(2));
    p.getBurstDescriptor().setWarhead(1000);
    p.getBurstDescriptor().setFuse(200);
    p.getBurstDescriptor().setQuantity(3);
    p.getBurstDescriptor().setRate(4);
    p.getLocationInEntityCoordinates().setX(0.5f);
    p.getLocationInEntityCoordinates().setY(0.25f);
    p.getLocationInEntityCoordinates().setZ(0.125f);
    p.setDetonationResult(5);
    for (int i = 0; i < params; ++i)
        p.getArticulationParameters().push_back(param(i));
    // Taken after the records are appended, so that they are included in the length.
    p.setLength(static_cast<std::uint16_t>(p.getMarshalledSize()));
    return p;
}

// P can be any PDU type that has both entity identifiers, a request ID and the header setters used
// here. Fields particular to one P keep what its constructor gave them, and the caller must
// refresh the length after adding anything that changes the size.
template <typename P>
P simulationManagement()
{
    P p;
    p.setExerciseID(3);
    p.setTimestamp(4242);
    p.getOriginatingEntityID().setSite(11);
    p.getOriginatingEntityID().setApplication(12);
    p.getOriginatingEntityID().setEntity(13);
    p.getReceivingEntityID().setSite(21);
    p.getReceivingEntityID().setApplication(22);
    p.getReceivingEntityID().setEntity(23);
    p.setRequestID(0x01020304);
    p.setLength(static_cast<std::uint16_t>(p.getMarshalledSize()));
    return p;
}

}  // namespace sample
