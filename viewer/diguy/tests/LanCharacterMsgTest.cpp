// The character message read from bytes laid out by hand: text ends, vectors, the
// second entity number, and the length and received-byte bounds.

#include <string>

#include <gtest/gtest.h>

#include "CharacterTestSupport.h"

using namespace charactertest;

namespace {

// Holds the character message reader and writer to one layout, using bytes placed by hand. The
// reader gets whole, shortened and mislabelled messages and must end its text at whichever bound
// comes first. The writer's finished buffers are compared byte for byte with the hand-made ones.
struct TextCase {
    const char* name;
    Bytes bytes;
    std::string text;
};

Bytes noNul76()
{
    // The head fills bytes 0 to 15 and letters fill 16 to 75, so no NUL ends the text.
    Bytes b = head(7, 1, 0, 76);
    for (std::size_t i = 16; i < 76; ++i)
        b[i] = std::uint8_t('a' + i % 26);
    return b;
}
Bytes withLength(Bytes b, std::uint16_t length)
{
    put16(b, 2, length);
    return b;
}
Bytes cut(Bytes b, std::size_t n)
{
    b.resize(n);
    return b;
}

TEST(LanCharacterMsg, TextEndsAtNulLengthOrBytesReceived)
{
    const std::string sixty = [] {
        std::string s;
        for (std::size_t i = 16; i < 76; ++i)
            s += char('a' + i % 26);
        return s;
    }();
    // A length field of 20 leaves 20 - 16 = 4 characters. Cut to 30 bytes, the message still
    // claims 76, but only 14 characters arrived.
    const TextCase rows[] = {
        {"ends at its NUL", textMsg(7, 1, "soldier"), "soldier"},
        {"76 bytes without NUL: the 60 from 16", noNul76(), sixty},
        {"length field shorter than received", withLength(noNul76(), 20), sixty.substr(0, 4)},
        {"fewer bytes than the length field", cut(noNul76(), 30), sixty.substr(0, 14)},
        {"length of the head only: empty", withLength(textMsg(7, 1, "soldier"), 16), ""},
        {"head only: empty", cut(textMsg(7, 1, "soldier"), 16), ""},
    };
    for (const TextCase& r : rows) {
        SCOPED_TRACE(r.name);
        const LanCharacterMsg msg(r.bytes);
        EXPECT_EQ(std::string(msg.body()), r.text);
        EXPECT_EQ(msg.kind(), 50);
        EXPECT_EQ(msg.entity(), 7);
    }
}

TEST(LanCharacterMsg, HeadVectorAndSecondEntityAtTheirOffsets)
{
    const Bytes v = vectorMsg(513, 3, 1.5f, -2.25f, 1000.0f);
    const LanCharacterMsg m(v);
    EXPECT_EQ(m.entity(), 513);
    EXPECT_EQ(m.action(), 3);
    EXPECT_FLOAT_EQ(m.time(), 12.5f);
    EXPECT_EQ(m.vector(0), 1.5f);
    EXPECT_EQ(m.vector(1), -2.25f);
    EXPECT_EQ(m.vector(2), 1000.0f);

    Bytes link = head(4, 6, -1.0f, 18);
    // -3 is written as 65533 and must read back signed.
    put16(link, 16, std::uint16_t(-3));
    const LanCharacterMsg l(link);
    EXPECT_EQ(l.secondEntity(), -3);
    EXPECT_EQ(l.value(), -1.0f);
}

TEST(LanCharacterMsg, WriterGivesTheSameBytesAsTheLayout)
{
    Bytes out(76);
    LanCharacterMsgWriter w(out);
    w.setTime(12.5f);
    w.setEntity(9);
    w.setAction(9);
    w.setValue(-2.0f);
    w.setText("walk:100,50");
    // The buffer starts at 76 bytes and is trimmed to the written size: 16 + 11 + 1 = 28 here.
    // Kind and length are never set by the test, so the writer has to supply them.
    out.resize(w.size());
    EXPECT_EQ(out, textMsg(9, 9, "walk:100,50", -2.0f));

    Bytes vec(76);
    LanCharacterMsgWriter v(vec);
    v.setTime(12.5f);
    v.setEntity(513);
    v.setAction(3);
    v.setVector(1.5f, -2.25f, 1000.0f);
    vec.resize(v.size());
    EXPECT_EQ(vec, vectorMsg(513, 3, 1.5f, -2.25f, 1000.0f));
}

}  // namespace
