#pragma once
// What the character image generator adds to the application: a character list that
// the LAN data link feeds with kind 50 and that every RTC step refreshes. The other
// image generators install none, and kind 50 is then read and dropped.

class LanCharacterMsg;
class luDatabase;

class rtCharacterLink {
public:
    virtual ~rtCharacterLink() = default;
    virtual void bind(luDatabase* database) = 0;
    virtual void onMessage(const LanCharacterMsg& msg) = 0;
    // dt: the time of the RTC step, as the other links of the step get it.
    virtual void refresh(float dt) = 0;
};
