/*
 * Converts feature messages to and from their fixed byte layout. encode and decode use the same
 * offset constants, so a field moved in one moves in the other. Names and texts enter a decoded
 * message through the setters, which keep them terminated.
 */
#include "features/FeatureMessage.h"

#include <cstdio>
#include <cstring>

#include "foundation/LeField.h"
#include "foundation/StringCopy.h"
#include "simobjects/GuiPayload.h"

namespace {

// The text cut to leave room for the terminator.
template <std::size_t N>
void setField(char (&field)[N], const char* value)
{
    strCopyN(field, value, static_cast<int>(N) - 1);
    field[N - 1] = '\0';
}

}  // namespace

void FeatureMessage::setName(const char* value) { setField(name, value); }

void FeatureMessage::setText(const char* value) { setField(text, value); }

void FeatureMessage::encode(std::uint8_t (&out)[kSize]) const
{
    // Zeroing first supplies the terminators, the unused text bytes and the reserved tail, so no
    // stale memory gets into the payload.
    std::memset(out, 0, kSize);
    le::put(out, kId, id);
    le::put(out, kFeatureKind, featureKind);
    le::put(out, kSubKind, subKind);
    le::put(out, kManagerKind, managerKind);
    le::put(out, kCode, code);
    // The bound of 79 leaves the last of the 80 bytes zero, even when name has no terminator.
    std::memcpy(out + kName, name, strnlen(name, kNameSize - 1));
    std::memcpy(out + kText, text, strnlen(text, kTextSize - 1));
    le::put(out, kX, x);
    le::put(out, kY, y);
    le::put(out, kZ, z);
}

FeatureMessage FeatureMessage::decode(const void* payload)
{
    const GuiPayload p(payload);
    FeatureMessage m;
    m.id = p.i32(kId);
    m.featureKind = p.i32(kFeatureKind);
    m.subKind = p.i32(kSubKind);
    m.managerKind = p.i32(kManagerKind);
    m.code = p.i32(kCode);
    // The fields are read whole and cut to leave room for the terminator.
    const GuiText<kNameSize> nameField(p, kName);
    const GuiText<kTextSize> textField(p, kText);
    // A name that fills its 80 bytes without a NUL comes out as its first 79 characters.
    m.setName(nameField.c_str());
    m.setText(textField.c_str());
    m.x = p.f32(kX);
    m.y = p.f32(kY);
    m.z = p.f32(kZ);
    return m;
}
