#pragma once
// The animated characters of the character image generator, one record each, in the
// order made: every LAN character message becomes calls on its SDK character, and
// twice a second each character's position, orientation and speed come back from the
// SDK so that later paths start where it really is.

#include <cstdint>

#include "core/CharacterLink.h"
#include "foundation/Array.h"
#include "rtCharacter.h"

class rtEntityMgr;

class rtCharacterMgr : public rtCharacterLink {
public:
    static constexpr float kRefreshPeriod = 0.5f;  // seconds between copy-backs

    // entities: looked up by the two linking actions, which do nothing else.
    explicit rtCharacterMgr(rtEntityMgr* entities = nullptr) : entities_(entities) {}
    ~rtCharacterMgr() override { clear(-1); }

    // Nothing to take from the viewer database.
    void bind(luDatabase* database) override { (void)database; }
    void onMessage(const LanCharacterMsg& msg) override;
    void refresh(float dt) override;

    void create(const LanCharacterMsg& msg);
    void remove(std::int32_t entity);
    // Empties the list (-1: its own mode) and resets it; no SDK call.
    void clear(int mode);

    // The first record of that number, or null.
    rtCharacter* find(std::int32_t entity) const;
    const DArray<rtCharacter>& list() const { return list_; }

private:
    void action(rtCharacter& c, const LanCharacterMsg& msg, const char* text);
    void orientation(rtCharacter& c, const LanCharacterMsg& msg);
    void goTo(rtCharacter& c, const LanCharacterMsg& msg, const char* text);

    DArray<rtCharacter> list_;
    rtEntityMgr* entities_;
};
