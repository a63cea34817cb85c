/*
 * Builds the text of one entity record line by line, with version thresholds deciding which fields
 * go in and in what order. legacyEntity joins the pieces: base, placement lines, symbol line, code
 * blocks, model references and the closing END, and it passes the same version number down to its
 * helpers. readEntity feeds such a text to EntRep::read and can hand back what the reader left
 * over, so both sides must be given the same version. TestDatabase stands apart from this: it puts
 * its own Database behind the accessor for as long as it lives.
 */
#pragma once
// Entity records written by hand in the layout of any file version, and a
// database root installed for the running test.
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"

namespace dbtest {

// Declared apart from its definition because GCC does not accept the attribute on a definition in
// this position. The attribute makes the compiler check the arguments against the format string.
inline std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string fmt(const char* format, ...)
{
    // vsnprintf cuts the result at 511 characters and a terminator. A cut line would also lose its
    // newline, so text of free length is appended outside fmt, as legacyCodeWith does with the
    // code.
    char buffer[512];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// One code block of version v without text.
inline std::string legacyCode(int v)
{
    // The 0 is the text length. Version 500 gives just "0\n", 546 gives "0\n0\t0\t0\n***\n", and
    // 557 puts one more "***" line directly after the length.
    std::string s = "0\n";
    if (v >= 557)
        s += "***\n";
    if (v >= 546)
        s += "0\t0\t0\n***\n";
    return s;
}

inline std::string legacyCodeWith(int v, const std::string& text)
{
    // The length counts bytes and no newline follows the text, so the next field starts right
    // behind its last character: "abc" at version 557 begins "3\nabc***\n". A reader has to go by
    // the count.
    std::string s = fmt("%d\n", static_cast<int>(text.size())) + text;
    if (v >= 557)
        s += "***\n";
    if (v >= 546)
        s += "0\t0\t0\n***\n";
    return s;
}

inline std::string legacyBase(int v, const char* name, int id, int kind)
{
    std::string s;
    // Before 138 the four numbers share one line; from 138 they are split over two, and from 500
    // the first of these has a third number. Version 30 with the default entity gives
    // "Tank\n7\t14\t0\t0\n" and then the code block.
    if (v >= 138) {
        s = fmt("%s\n", name);
        s += v >= 500 ? fmt("%d\t%d\t0\n", id, kind) : fmt("%d\t%d\n", id, kind);
        s += "0\t0\n";
    } else {
        s = fmt("%s\n%d\t%d\t0\t0\n", name, id, kind);
    }
    return s + legacyCode(v);
}

// The fields a hand-written record carries; each is written only by the
// versions that hold it.
struct LegacyEntity {
    const char* name = "Tank";
    int id = 7;
    int kind = 14;
    double x = 12.5, y = -3.25;
    float z = 4, heading = 90, speed = 6;
    int hasAttitude = 0;
    float attitude[3] = {0, 0, 0};
    int shown = 0, onGround = 1, displayFlag = 3;
    int isUnit = 0, unitId = 0, unitKind = 0, colour = 0x112233;
    std::vector<std::string> members;
    // Versions 52 to 61 have no such flag and write the trail settings whatever it holds.
    int trail = 1;  // written from 62 as a flag
    int trailOn = 1, trailSetting1 = 2, trailDuration = 20, trailColour = 0x445566, trailSetting2 = 3, trailFade = 0;
    int futureTrack = 1, ftLead = 4, ftSpan = 30, ftColour = 0x778899;
    int planFlag = 0;
    int viewWord = 9;
    float viewAngle = 0.5f;
    int boxWidth = 70, boxHeight = 40;
    int recordWord2 = 5, active = 0;
    int lead = 0, recordWord3 = 2, symbolKind = 3, symbolId = 11, symbolParam = 6, iconWord2 = 8, iconWord1 = 9;
    float iconScale = 2.5f;
    const char* scaleText = nullptr;  // the scale as text, e.g. "nan"
    int iconColour = 0x0a0b0c;
    int editorX = 33, editorY = 44;
    std::string code1;
    const char* className = "Tank_Class";
    const char* iconPath = "icons/tank.png";
    int model1Word1 = 1, model1Word2 = 2;
    // The vectors of the two models run from 1 to 12 without a repeat, so a value read into the
    // wrong vector or the wrong model shows.
    float model1Scale = 1.5f, model1A[3] = {1, 2, 3}, model1B[3] = {4, 5, 6};
    const char* model1Path = "models/tank.3ds";
    int model2Word1 = 3, model2Word2 = 4;
    float model2Scale = 2.5f, model2A[3] = {7, 8, 9}, model2B[3] = {10, 11, 12};
    const char* model2Path = "models/tank.ive";
    const char* extraText = "extra";
    const char* sourceName = "BaseTank";
    int recordWord1 = 13;
    int labelOption0 = 0;
};

inline std::string legacyPlaced(int v, const LegacyEntity& e)
{
    // legacyEntity comes here from version 26 on; older records have their own short position
    // line.
    std::string s = legacyBase(v, e.name, e.id, e.kind);
    s += fmt("%f\t%f\t%f\t%f\t%f\n", e.x, e.y, e.z, e.heading, e.speed);
    if (v >= 403)
        s += fmt("%d\t%f\t%f\t%f\n", e.hasAttitude, e.attitude[0], e.attitude[1], e.attitude[2]);
    // The line grows by one field at 31, 44 and 235. Versions 26 to 29 match no branch and get no
    // line at all.
    if (v == 30)
        s += "1\n";
    else if (v >= 31 && v <= 43)
        s += fmt("1\t%d\n", e.shown);
    else if (v >= 44 && v <= 234)
        s += fmt("1\t%d\t%d\n", e.shown, e.onGround);
    else if (v >= 235)
        s += fmt("1\t%d\t%d\t%d\n", e.shown, e.onGround, e.displayFlag);
    if (v >= 48) {
        // The colour joins this line at 214, the same version at which legacyEntity stops writing
        // iconColour in the symbol line.
        s += v <= 213 ? fmt("%d\t%d\t%d\n", e.isUnit, e.unitId, e.unitKind)
                      : fmt("%d\t%d\t%d\t%d\n", e.isUnit, e.unitId, e.unitKind, e.colour);
        s += fmt("%d\n", static_cast<int>(e.members.size()));
        for (const std::string& m : e.members)
            s += m + "\n";
    }
    if (v >= 52) {
        if (v >= 62)
            s += fmt("%d\n", e.trail);
        // Without the flag, from 62 on, both settings lines are left out together. The second line
        // needs a version above 562 as well as the flag.
        if (v < 62 || e.trail) {
            s += fmt("%d\t%d\t%d\n", e.trailOn, e.trailSetting1, e.trailDuration);
            if (v > 562)
                s += fmt("%d\t%d\t%d\n", e.trailColour, e.trailSetting2, e.trailFade);
        }
        // This test and the next sit inside the branch for 52 but outside the trail condition, so
        // these flags are written even when the trail is off.
        if (v >= 566) {
            s += fmt("%d\n", e.futureTrack);
            if (e.futureTrack)
                s += fmt("%d\t%d\t%d\n", e.ftLead, e.ftSpan, e.ftColour);
        }
        if (v >= 137) {
            s += fmt("%d\n", e.planFlag);
            // A set flag adds "0\n" at 137 and 138, "0\n1\t1\n" from 139 to 305, and a third
            // number in the last line from 306.
            if (e.planFlag)
                s += v >= 306 ? "0\n1\t1\t0\n" : (v > 138 ? "0\n1\t1\n" : "0\n");
        }
    }
    // The higher bound has to be tested first, since versions from 515 also satisfy the test for
    // 300.
    if (v >= 515)
        s += fmt("%d\t%f\t%d\t%d\n", e.viewWord, e.viewAngle, e.boxWidth, e.boxHeight);
    else if (v >= 300)
        s += fmt("%d\t%f\n", e.viewWord, e.viewAngle);
    return s;
}

inline std::string legacyModelRef(int v, bool first, int w1, int w2, float scale, const float* a, const float* b,
                                  const char* path)
{
    std::string s;
    // The first model has two early layouts: version 142 has no vector, and 143 to 149 hold two of
    // its three numbers. The caller writes the second model from 151 on, so that one starts with
    // the full vector. w2 appears from 520.
    if (first && v == 142)
        s = fmt("%d\t%f\n", w1, scale);
    else if (first && v <= 149)
        s = fmt("%d\t%f\t%f\t%f\n", w1, scale, a[0], a[1]);
    else if (v <= 519)
        s = fmt("%d\t%f\t%f\t%f\t%f\n", w1, scale, a[0], a[1], a[2]);
    else
        s = fmt("%d\t%d\t%f\t%f\t%f\t%f\n", w1, w2, scale, a[0], a[1], a[2]);
    s += fmt("%s\n", path);
    // Versions 486 to 499 and 512 onwards hold all of b; 167 to 485 and 500 to 511 hold just its
    // last number. For model 1 at version 505 the line is "6.000000".
    if (v >= 167)
        s += ((v >= 486 && v <= 499) || v >= 512) ? fmt("%f\t%f\t%f\n", b[0], b[1], b[2]) : fmt("%f\n", b[2]);
    return s;
}

inline std::string legacyEntity(int v, const LegacyEntity& e)
{
    std::string s;
    // These versions hold no speed, and recordWord2 and active end the position line instead of
    // having a line of their own.
    if (v <= 25) {
        s = legacyBase(v, e.name, e.id, e.kind);
        s += fmt("%f\t%f\t%f\t%f\t%d\t%d\n", e.x, e.y, e.z, e.heading, e.recordWord2, e.active);
    } else {
        s = legacyPlaced(v, e);
        if (v >= 73)
            s += "0\n";
        s += fmt("%d\t%d\n", e.recordWord2, e.active);
    }
    // The scale goes in through %s, so a test can put text in the number's place, such as "nan".
    const std::string scale = e.scaleText ? e.scaleText : fmt("%f", e.iconScale);
    // The branches rise by upper bound and the first match wins, so their order matters.
    // recordWord3 enters at 87, iconColour ends with 213, and lead ends with 553, after which the
    // line starts with recordWord3.
    if (v <= 24)
        s += fmt("%d\t%d\n", e.lead, e.symbolKind);
    else if (v <= 28)
        s += fmt("%d\t%d\t%d\n", e.lead, e.symbolKind, e.iconColour);
    else if (v <= 85)
        s += fmt("%d\t%d\t%d\t%d\n", e.lead, e.symbolKind, e.symbolId, e.iconColour);
    else if (v == 86)
        s += fmt("%d\t%d\t%d\t%s\t%d\t%d\n", e.lead, e.symbolKind, e.symbolId, scale.c_str(), e.symbolParam,
                 e.iconColour);
    else if (v <= 213)
        s += fmt("%d\t%d\t%d\t%d\t%s\t%d\t%d\n", e.lead, e.recordWord3, e.symbolKind, e.symbolId, scale.c_str(),
                 e.symbolParam, e.iconColour);
    else if (v <= 216)
        s += fmt("%d\t%d\t%d\t%d\t%s\t%d\n", e.lead, e.recordWord3, e.symbolKind, e.symbolId, scale.c_str(),
                 e.symbolParam);
    else if (v <= 232)
        s += fmt("%d\t%d\t%d\t%d\t%s\t%d\t%d\n", e.lead, e.recordWord3, e.symbolKind, e.symbolId, scale.c_str(),
                 e.symbolParam, e.iconWord2);
    else if (v <= 553)
        s += fmt("%d\t%d\t%d\t%d\t%s\t%d\t%d\t%d\n", e.lead, e.recordWord3, e.symbolKind, e.symbolId, scale.c_str(),
                 e.symbolParam, e.iconWord2, e.iconWord1);
    else
        s += fmt("%d\t%d\t%d\t%s\t%d\t%d\t%d\n", e.recordWord3, e.symbolKind, e.symbolId, scale.c_str(), e.symbolParam,
                 e.iconWord2, e.iconWord1);
    if (v >= 39)
        s += fmt("%d\t%d\n", e.editorX, e.editorY);
    s += "0\n";  // events
    s += e.code1.empty() ? legacyCode(v) : legacyCodeWith(v, e.code1);
    s += legacyCode(v);  // code2
    s += legacyCode(v);  // code pair, first
    // Version 24 and older hold one block of the pair, matching the codepair_24 and codepair_25
    // fixtures.
    if (v > 24)
        s += legacyCode(v);
    s += "0\n";  // logic selections
    if (v >= 15)
        s += "0\n0\n";  // knowledge selections, facts
    if (v >= 25)
        s += "0\n";  // model selections
    if (v >= 41)
        s += fmt("%s\n", e.className);
    if (v >= 50)
        s += "0\n";  // orders
    if (v >= 80) {
        s += fmt("%s\n", e.iconPath);
        if (v >= 142) {
            s += legacyModelRef(v, true, e.model1Word1, e.model1Word2, e.model1Scale, e.model1A, e.model1B,
                                e.model1Path);
            if (v >= 151)
                s += legacyModelRef(v, false, e.model2Word1, e.model2Word2, e.model2Scale, e.model2A, e.model2B,
                                    e.model2Path);
        }
    }
    if (v >= 221)
        s += fmt("%s\n", e.extraText);
    if (v >= 381) {
        s += fmt("%s\n", e.sourceName);
        if (v >= 452)
            s += fmt("%d\n", e.recordWord1);
    }
    if (v >= 415) {
        s += "0\n0\n0\n";
        // Versions 458 to 464 hold the whole tree inside the entity. Its base is written by
        // legacyBase for the same version, and so carries a code block ahead of the five below.
        if (v >= 458 && v <= 464) {
            // An embedded behaviour-tree record: description, base, code part, colour.
            s += "NULL\n" + legacyBase(v, "Tree", 5, 137) + "0\n";
            for (int i = 0; i < 5; ++i)
                s += legacyCode(v);
            s += "16777215\n";
        }
        // The two ranges differ at their lower end: 460 gets one zero line, 470 gets two, 490 gets
        // none and 500 gets two again.
        if ((v >= 465 && v <= 484) || v >= 500)
            s += "0\n";
        if ((v >= 458 && v <= 484) || v >= 500)
            s += "0\n";
    }
    // Five lines with fixed values except for labelOption0, which opens the first.
    if (v >= 554)
        s += fmt("%d\t1\t0\t4\n1.000000\t1.200000\t0.000000\n0\t16777215\n0\t0\t1\n0\n", e.labelOption0);
    // END lets a test see through the rest argument of readEntity whether the reader stopped at
    // the end of the record.
    return s + "END\n";
}

// Reads text as version v into a new entity definition of the test.
inline std::unique_ptr<EntRep> readEntity(const std::string& text, int v, std::string* rest = nullptr)
{
    // Kind 14 is also the default kind of LegacyEntity. The caller owns the entity; the stream is
    // closed before it is returned.
    auto entity = std::make_unique<EntRep>(nullptr, 14);
    FILE* file = streamOf(text);
    entity->read(file, v);
    // What the reader did not consume goes to rest, whose old content is dropped. ch stays an int
    // until it has been compared with EOF, so a byte of 255 does not end the loop.
    if (rest) {
        rest->clear();
        for (int ch = fgetc(file); ch != EOF; ch = fgetc(file))
            rest->push_back(static_cast<char>(ch));
    }
    fclose(file);
    return entity;
}

// A database root for the running test, reached through getDatabase.
class TestDatabase {
public:
    TestDatabase()
    {
        // The pointer is set before the accessor that returns it is installed, so a lookup never
        // gets null from it. db is a member and is already constructed here.
        current() = &db;
        previous_ = setDatabaseAccessor([] { return current(); });
    }
    ~TestDatabase()
    {
        // Undone in reverse: the previous accessor is back before the pointer is cleared, and db
        // is destroyed after this body. Since the pointer goes to null and not to an earlier
        // instance, keep one TestDatabase alive at a time.
        setDatabaseAccessor(previous_);
        current() = nullptr;
    }
    static Database*& current()
    {
        // One slot for the whole program, even when several test sources include this header,
        // because a static in an inline function is shared. The accessor lambda can therefore do
        // without a capture.
        static Database* instance = nullptr;
        return instance;
    }
    Database db;

private:
    DatabaseAccessor previous_;
};

}  // namespace dbtest
