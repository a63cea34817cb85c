#pragma once
// The image generator's DIS input: the text form of an Entity State PDU used in its
// messages. (The model look-up of the DIS section lives beside it.)

namespace DIS {
class EntityStatePdu;
}

// "kind-domain-country-category-subcategory-specific-extra : marking" in a scratch text.
const char* pduText(const DIS::EntityStatePdu& pdu);
