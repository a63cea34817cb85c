/*
 * Formats a PDU's type and marking for messages, and finds a type's model by comparing it with the
 * map's entries in order.
 */
#include "core/DisReceiver.h"

#include <cstdio>
#include <string_view>

#include "core/DisSection.h"
#include "dis6/EntityStatePdu.h"
#include "foundation/ScratchPool.h"

const char* pduText(const DIS::EntityStatePdu& pdu) {
  constexpr int kSize = 51;
  char* out = strGetNew(kSize);
  const DIS::EntityType& t = pdu.getEntityType();
  const std::string_view marking = pdu.getMarking().text();
  // snprintf stops at kSize, so a longer text would lose its end and not overrun the buffer.
  std::snprintf(out, kSize, "%d-%d-%d-%d-%d-%d-%d : %.*s", t.getEntityKind(), t.getDomain(),
                t.getCountry(), t.getCategory(), t.getSubcategory(), t.getSpecific(), t.getExtra(),
                static_cast<int>(marking.size()), marking.data());
  return out;
}

luModel* luDis::findModel(const DIS::EntityType& type) const {
  const int fields[6] = {type.getDomain(), type.getCountry(), type.getCategory(),
                         type.getSubcategory(), type.getSpecific(), type.getExtra()};
  for (int i = 0; i < map.count; ++i) {
    const EntityType* e = map.items[i];
    if (e->kind != type.getEntityKind()) continue;
    const int own[6] = {e->domain, e->country, e->category, e->subcategory, e->specific, e->extra};
    bool same = true;
    for (int k = 0; k < 6 && same; ++k) same = own[k] == fields[k];
    // The first of several equal entries wins. An unbound entry returns null, which a caller
    // cannot tell from no match.
    if (same) return e->model;
  }
  return nullptr;
}
