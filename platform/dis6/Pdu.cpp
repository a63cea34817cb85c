/*
 * Writes and reads the 12-byte header on a stream. The asserts tie each offset to the width of the
 * field before it, so a moved field stops the build.
 */
#include "dis6/Pdu.h"

namespace DIS {

static_assert(Pdu::kExerciseIdOffset == Pdu::kProtocolVersionOffset + 1);
static_assert(Pdu::kPduTypeOffset == Pdu::kExerciseIdOffset + 1);
static_assert(Pdu::kProtocolFamilyOffset == Pdu::kPduTypeOffset + 1);
static_assert(Pdu::kTimestampOffset == Pdu::kProtocolFamilyOffset + 1);
static_assert(Pdu::kLengthOffset == Pdu::kTimestampOffset + 4);
static_assert(Pdu::kPaddingOffset == Pdu::kLengthOffset + 2);
static_assert(Pdu::kHeaderSize == Pdu::kPaddingOffset + 2);

void Pdu::marshalHeader(DataStream& out) const
{
    FieldWriter w(out, kHeaderSize);
    // Virtual call: a Remove Entity PDU yields 28 here, though 12 bytes are written.
    marshalHeader(w, getMarshalledSize());
}

void Pdu::unmarshalHeader(DataStream& in) { readHeader(in); }

void Pdu::marshal(DataStream& out) const { marshalHeader(out); }

void Pdu::unmarshal(DataStream& in) { unmarshalHeader(in); }

}  // namespace DIS
