// The LAN messages against an independent writer (python3's struct, from the protocol's
// offsets): every kind decodes field for field and our writers give the same bytes.

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shared/LanMessages.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The script's bytes for one message; a missing python3 fails the test.
Bytes pack(const std::string& args)
{
    // The arguments pass through a shell, so the path is quoted. Error output is merged into the
    // same stream so that the failure message below can show what python3 said.
    const std::string cmd = "python3 '" ORV_TESTS_DIR "/lan_messages.py' " + args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) {
        ADD_FAILURE() << "cannot run " << cmd;
        return {};
    }
    char buf[512];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    const int status = pclose(p);
    EXPECT_EQ(status, 0) << "python3 (package python3) is needed: " << out;
    Bytes bytes;
    // The script prints two hex digits per byte on one line: "4c00" becomes 0x4c, 0x00. Reading
    // stops at the line end, and i + 1 keeps the pair inside the text.
    for (std::size_t i = 0; i + 1 < out.size() && out[i] != '\n'; i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(out.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The quotes keep names with spaces in one piece and let an empty name through as an argument of
// its own. The text itself must hold no single quote, which would end the quoting.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

// A text field has 30 bytes: 29 characters leave room for the closing NUL, 30 fill the field
// without one.
const std::string k29(29, 'n');
const std::string k30(30, 'm');

TEST(LanMessages, EntityMessagesDecodeAndWriteAsPacked)
{
    struct Row {
        const char* name;
        float time;
        std::uint16_t entity, host, action, smoothing;
        std::string entityName, modelName;
        bool writerSame;  // a 30-character text is written cut to 29 and a NUL
    } rows[] = {
        {"create", 1.5f, 7, 0, 1, 1, "helo1", "helo", true},
        {"dock", 12.25f, 8, 7, 2, 0, "jeep", "car", true},
        {"remove, empty model", -3.0f, 65535, 0, 99, 0, "last one", "", true},
        {"names of 29 characters", 0.0f, 1, 0, 1, 0, k29, k29, true},
        {"names of 30 without NUL", 0.0f, 2, 0, 1, 0, k30, k30, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // std::to_string writes six decimals. The numbers in the rows are short binary fractions
        // such as 12.25, so they survive the trip through text and can be compared exactly.
        const Bytes packed = pack("entity 1 76 " + std::to_string(r.time) + " " + std::to_string(r.entity) + " " +
                                  std::to_string(r.host) + " " + std::to_string(r.action) + " " +
                                  std::to_string(r.smoothing) + " " + quoted(r.entityName) + " " + quoted(r.modelName));
        // Stops on a wrong size, as the checks below expect a complete message.
        ASSERT_EQ(packed.size(), LanEntityMsg::kSize);
        const LanEntityMsg m(packed);
        EXPECT_EQ(m.kind(), kLanEntityKind);
        EXPECT_EQ(m.length(), 76);
        EXPECT_EQ(m.time(), r.time);
        EXPECT_EQ(m.entity(), r.entity);
        EXPECT_EQ(m.host(), r.host);
        EXPECT_EQ(m.action(), r.action);
        EXPECT_EQ(m.smoothing(), r.smoothing);
        EXPECT_EQ(m.name(), r.entityName);
        EXPECT_EQ(m.modelName(), r.modelName);
        // Read through a plain char pointer, the text must end in a NUL even when the 30 bytes in
        // the message have none.
        EXPECT_EQ(std::string(m.nameText().data()), r.entityName);
        EXPECT_EQ(std::string(m.modelNameText().data()), r.modelName);

        // Filled with 0xEE so that a byte the writer leaves untouched shows in the comparison.
        // Kind and length have no call below, so constructing the writer must set them.
        Bytes written(LanEntityMsg::kSize, 0xEE);
        LanEntityMsgWriter w(written);
        w.setTime(r.time);
        w.setEntity(r.entity);
        w.setHost(r.host);
        w.setAction(r.action);
        w.setSmoothing(r.smoothing);
        w.setName(r.entityName);
        w.setModelName(r.modelName);
        if (r.writerSame) {
            EXPECT_EQ(written, packed);
        } else {
            // The bytes differ from the script's by design here: the last byte of each text is the
            // 30th character there and a NUL in ours. So the written message is decoded again and
            // compared with the first 29 characters.
            const LanEntityMsg back(written);
            EXPECT_EQ(back.name(), r.entityName.substr(0, 29));
            EXPECT_EQ(back.modelName(), r.modelName.substr(0, 29));
            EXPECT_EQ(written[LanEntityMsg::kNameOffset + 29], 0);
            EXPECT_EQ(written[LanEntityMsg::kModelNameOffset + 29], 0);
        }
    }
}

TEST(LanMessages, StateAndMotionMessagesDecodeAndWriteAsPacked)
{
    struct Row {
        const char* name;
        std::uint16_t kind;
        float time;
        std::uint16_t entity, coord;
        float speed, x, y, z, h, p, r;
        // The state rows leave this as {}, nine zeros, which is also what the vectors of a state
        // message must read as.
        float v[9];  // velocity, angular velocity, acceleration (motion only)
    } rows[] = {
        {"state, flat", 2, 0.25f, 3, 0, 12.5f, 1.0f, -2.0f, 3.5f, 0.5f, -0.25f, 0.125f, {}},
        {"state, geodetic", 2, 100.0f, 65000, 1, 0.0f, 48.75f, 2.125f, 1500.0f, 3.0f, 0.0f, -1.5f, {}},
        {"state, geocentric", 2, 7.0f, 9, 2, 250.0f, 4201000.5f, 168000.25f, 4780000.0f, -3.0f, 1.0f, 0.0f, {}},
        {"motion",
         3,
         1.0f,
         4,
         0,
         5.0f,
         10.0f,
         20.0f,
         30.0f,
         1.0f,
         0.5f,
         0.25f,
         {1.5f, -2.5f, 3.5f, 0.125f, -0.25f, 0.5f, 9.75f, -9.75f, 0.0625f}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const bool motion = r.kind == kLanMotionKind;
        // A motion message is a state message with nine more floats: 40 + 9 * 4 = 76 bytes.
        const std::size_t size = motion ? LanMotionMsg::kSize : LanStateMsg::kSize;
        std::string args = std::string(motion ? "motion " : "state ") + std::to_string(r.kind) + " " +
                           std::to_string(size) + " " + std::to_string(r.time) + " " + std::to_string(r.entity) + " " +
                           std::to_string(r.coord);
        // The script takes its values by position, so this order must match its own.
        for (float f : {r.speed, r.x, r.y, r.z, r.h, r.p, r.r})
            args.append(" ").append(std::to_string(f));
        if (motion)
            for (float f : r.v)
                args.append(" ").append(std::to_string(f));
        const Bytes packed = pack(args);
        ASSERT_EQ(packed.size(), size);

        // The motion view serves both kinds, because the state fields lie at the same offsets in
        // both.
        const LanMotionMsg m(packed);
        EXPECT_EQ(m.kind(), r.kind);
        EXPECT_EQ(m.length(), static_cast<std::int16_t>(size));
        EXPECT_EQ(m.time(), r.time);
        EXPECT_EQ(m.entity(), r.entity);
        EXPECT_EQ(m.coordSystem(), r.coord);
        EXPECT_EQ(m.speed(), r.speed);
        EXPECT_EQ(m.x(), r.x);
        EXPECT_EQ(m.y(), r.y);
        EXPECT_EQ(m.z(), r.z);
        EXPECT_EQ(m.heading(), r.h);
        EXPECT_EQ(m.pitch(), r.p);
        EXPECT_EQ(m.roll(), r.r);
        for (int a = 0; a < 3; ++a) {
            // A state message has no vectors: the view reads them as 0, never past its bytes.
            EXPECT_EQ(m.velocity(a), r.v[a]);
            EXPECT_EQ(m.angularVelocity(a), r.v[3 + a]);
            EXPECT_EQ(m.acceleration(a), r.v[6 + a]);
        }

        Bytes written(size, 0xEE);
        // Takes the state writer by reference, so the motion writer can be passed too and the
        // shared fields are set by the same calls.
        auto fill = [&](LanStateMsgWriter& w) {
            w.setTime(r.time);
            w.setEntity(r.entity);
            w.setCoordSystem(r.coord);
            w.setSpeed(r.speed);
            w.setPosition(r.x, r.y, r.z);
            w.setAttitude(r.h, r.p, r.r);
        };
        if (motion) {
            // The writer type decides the kind and length in the header, so each kind needs its
            // own even though fill is shared.
            LanMotionMsgWriter w(written);
            fill(w);
            w.setVelocity(r.v[0], r.v[1], r.v[2]);
            w.setAngularVelocity(r.v[3], r.v[4], r.v[5]);
            w.setAcceleration(r.v[6], r.v[7], r.v[8]);
        } else {
            LanStateMsgWriter w(written);
            fill(w);
        }
        EXPECT_EQ(written, packed);
    }
}

TEST(LanMessages, CommandMessagesDecodeAndWriteAsPacked)
{
    struct Row {
        const char* name;
        float time;
        // The rows reach both ends of the 16-bit entity number, 0 and 65535.
        std::uint16_t command, entity;
    } rows[] = {{"free", 0.0f, LanCommandMsg::Cmd_Free, 0},
                {"focus", 33.5f, LanCommandMsg::Cmd_Focus, 12},
                {"eye", 1e6f, LanCommandMsg::Cmd_Eye, 65535}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Bytes packed = pack("command 100 24 " + std::to_string(r.time) + " " + std::to_string(r.command) + " " +
                                  std::to_string(r.entity));
        ASSERT_EQ(packed.size(), LanCommandMsg::kSize);
        const LanCommandMsg m(packed);
        EXPECT_EQ(m.kind(), kLanCommandKind);
        EXPECT_EQ(m.length(), 24);
        EXPECT_EQ(m.time(), r.time);
        EXPECT_EQ(m.command(), r.command);
        EXPECT_EQ(m.entity(), r.entity);
        Bytes written(LanCommandMsg::kSize, 0xEE);
        LanCommandMsgWriter w(written);
        w.setTime(r.time);
        w.setCommand(r.command);
        w.setEntity(r.entity);
        EXPECT_EQ(written, packed);
    }
}

TEST(LanMessages, LengthIsSignedAndShortBytesReadAsZero)
{
    // A length of 0x8000 or more is negative, so the readers drop the datagram.
    const Bytes packed = pack("state 2 -32768 0 3 0 1 2 3 4 5 6 7");
    ASSERT_EQ(packed.size(), LanStateMsg::kSize);
    // The bytes are complete; just the length field is odd. 0x8000 read as a signed 16-bit number
    // is -32768.
    EXPECT_EQ(LanStateMsg(packed).length(), -32768);

    // Fields past the bytes received read as 0 and texts stop at them.
    const Bytes entity = pack("entity 1 76 0 7 0 1 0 abcdefghij model");
    // The name starts at byte 16, so 20 bytes hold four of its ten characters. The entity number
    // lies before the cut and still reads 7; the model name lies wholly behind it.
    const LanEntityMsg cut(std::span<const std::uint8_t>(entity).first(20));
    EXPECT_EQ(cut.entity(), 7);
    EXPECT_EQ(cut.name(), "abcd");
    EXPECT_EQ(cut.modelName(), "");
    EXPECT_FALSE(cut.holds(LanEntityMsg::kSize));
    // Even without a single byte the accessors answer 0 instead of reading memory.
    const LanStateMsg none(std::span<const std::uint8_t>{});
    EXPECT_EQ(none.kind(), 0);
    EXPECT_EQ(none.roll(), 0.0f);
}

TEST(LanMessages, MinimumSizeOfEachKind)
{
    // Kinds that are not known, here 7 and 0, answer a size of 0.
    const struct {
        std::uint16_t kind;
        std::size_t size;
    } rows[] = {{1, 76}, {2, 40}, {3, 76}, {50, 16}, {100, 24}, {7, 0}, {0, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(lanMinimumSize(r.kind), r.size) << r.kind;
}

TEST(LanMessages, WriterOnAShortBufferWritesOnlyWhatFits)
{
    // Ten bytes end right after the entity number, which takes bytes 8 and 9.
    Bytes small(10, 0xEE);
    LanStateMsgWriter w(small);
    w.setEntity(0x1234);
    w.setSpeed(1.0f);  // offset 12: does not fit
    // Kind 2 and length 40 come from constructing the writer, low byte first like 0x1234. Bytes 4
    // to 7 are 0 and not 0xEE although no time was set, so the writer also clears the buffer it is
    // given.
    EXPECT_EQ(small, (Bytes{2, 0, 40, 0, 0, 0, 0, 0, 0x34, 0x12}));
}

}  // namespace
