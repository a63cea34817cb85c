#include "features/FeatureMessage.h"

#include <cstdio>
#include <cstring>

#include "simobjects/GuiPayload.h"

namespace {
template <class T>
void put(std::uint8_t* out, std::size_t at, T value)
{
    std::memcpy(out + at, &value, sizeof value);
}
}  // namespace

void FeatureMessage::setName(const char* value) { std::snprintf(name, sizeof name, "%s", value ? value : ""); }

void FeatureMessage::setText(const char* value) { std::snprintf(text, sizeof text, "%s", value ? value : ""); }

void FeatureMessage::encode(std::uint8_t (&out)[kSize]) const
{
    std::memset(out, 0, kSize);
    put(out, kId, id);
    put(out, kFeatureKind, featureKind);
    put(out, kSubKind, subKind);
    put(out, kManagerKind, managerKind);
    put(out, kCode, code);
    std::memcpy(out + kName, name, strnlen(name, kNameSize - 1));
    std::memcpy(out + kText, text, strnlen(text, kTextSize - 1));
    put(out, kX, x);
    put(out, kY, y);
    put(out, kZ, z);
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
    m.setName(nameField.c_str());
    m.setText(textField.c_str());
    m.x = p.f32(kX);
    m.y = p.f32(kY);
    m.z = p.f32(kZ);
    return m;
}
