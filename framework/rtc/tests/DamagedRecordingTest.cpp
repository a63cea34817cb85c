// Damaged recordings: every file of a recording checked against what its bytes can
// hold; the open fails with its reason and leaves no file open.

#include "LoggerFixture.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace {

using Bytes = std::vector<unsigned char>;

// Copies bytes rather than storing through a pointer, because the offsets need not be aligned. The
// caller picks an offset whose four bytes lie inside the buffer.
void putI32(Bytes& b, std::size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); }
void putI64(Bytes& b, std::size_t at, std::int64_t v) { std::memcpy(b.data() + at, &v, 8); }
// Keeps the first n bytes; a file already shorter stays as it is.
void cutTo(Bytes& b, std::size_t n)
{
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(std::min(n, b.size())), b.end());
}
// Drops the last n bytes.
void cutBy(Bytes& b, std::size_t n) { cutTo(b, b.size() > n ? b.size() - n : 0); }

// One way to spoil one file: the function edits the bytes of the file with this extension, and the
// reason is the exact error text the open must then give.
struct Damage {
    const char* name;
    const char* ext;
    std::function<void(Bytes&)> damage;
    const char* reason;
};

// The recorded test run's event file: the drawing (kind 2), its text pair, the
// scenario event (kind 1); each 40 bytes and its payload.
constexpr std::size_t kEvt0 = 8, kEvt2 = 8 + 2 * (40 + 478);

// Each row breaks one thing and leaves the other files intact. For example, event_payload_79
// writes at kEvt2 + 16 = 8 + 2 * 518 + 16 = byte 1060, the size field of the third event, while
// header_cut keeps 4 + 5 + 10 = 19 bytes: the name length, the five letters of the name and ten
// bytes after them.
const Damage kDamages[] = {
    {"name_length_negative", "log", [](Bytes& b) { putI32(b, 0, -1); }, "bad scenario name length"},
    {"name_length_80", "log", [](Bytes& b) { putI32(b, 0, 80); }, "bad scenario name length"},
    {"name_cut", "log", [](Bytes& b) { cutTo(b, 6); }, "frame file too short"},
    {"header_cut", "log", [](Bytes& b) { cutTo(b, 4 + 5 + 10); }, "frame file too short"},
    {"length_cut", "log", [](Bytes& b) { cutTo(b, 3); }, "frame file too short"},
    {"entity_count_negative", "ent", [](Bytes& b) { putI32(b, 4, -1); }, "record count beyond the file"},
    {"entity_count_beyond", "ent", [](Bytes& b) { putI32(b, 4, 9); }, "record count beyond the file"},
    {"entity_count_huge", "ent", [](Bytes& b) { putI32(b, 4, 0x7fffffff); }, "record count beyond the file"},
    {"entity_record_cut", "ent", [](Bytes& b) { cutBy(b, 1); }, "record count beyond the file"},
    {"entity_head_cut", "ent", [](Bytes& b) { cutTo(b, 6); }, "companion file too short"},
    {"event_count_beyond", "evt", [](Bytes& b) { putI32(b, 4, 100); }, "record count beyond the file"},
    {"event_payload_79", "evt", [](Bytes& b) { putI32(b, kEvt2 + 16, 79); }, "bad event payload size"},
    {"event_drawing_as_80", "evt", [](Bytes& b) { putI32(b, kEvt0 + 16, 80); }, "bad event payload size"},
    {"event_payload_huge", "evt", [](Bytes& b) { putI32(b, kEvt0 + 16, 0x7fffffff); }, "bad event payload size"},
    {"event_kind_unknown", "evt", [](Bytes& b) { putI32(b, kEvt0 + 4, 7); }, "bad event payload size"},
    {"event_payload_cut", "evt", [](Bytes& b) { cutBy(b, 10); }, "event file truncated"},
    {"frame_count_beyond", "rec", [](Bytes& b) { putI32(b, 4, 100000); }, "record count beyond the file"},
    {"frame_offset_beyond", "rec", [](Bytes& b) { putI64(b, 8 + 8, 1 << 30); }, "frame offset beyond the frame file"},
    {"frame_offset_negative", "rec", [](Bytes& b) { putI64(b, 8 + 8, -4); }, "frame offset beyond the frame file"},
    {"user_count_beyond", "usr", [](Bytes& b) { putI32(b, 4, 5); }, "record count beyond the file"},
    {"user_size_beyond", "usr", [](Bytes& b) { putI32(b, 8 + 8, 89); }, "user data beyond the file"},
    {"user_size_negative", "usr", [](Bytes& b) { putI32(b, 8 + 8, -1); }, "user data beyond the file"},
    {"user_data_cut", "usr", [](Bytes& b) { cutBy(b, 1); }, "user data beyond the file"},
};

class DamagedRecording : public LoggerFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecording, OpenFailsWithItsReasonAndNoFileOpen)
{
    catalog.options[0] = catalog.options[1] = catalog.options[2] = 1;
    {
        // The recording world lives only in this block, so it is gone before the files are read
        // back, damaged and opened by a fresh one.
        RecWorld recording;
        recordTestRun(recording);
        rtc.setRecorderMode(0);
        logger->getMode();
    }
    Bytes b = bytes(GetParam().ext);
    // The damage functions write at fixed offsets, so an empty buffer must stop the test before
    // they run.
    ASSERT_FALSE(b.empty());
    GetParam().damage(b);
    writeBytes(GetParam().ext, b);

    RecWorld w;
    rtc.setRecorderMode(126);
    rtc.setReplayRecord(static_cast<std::int32_t>(kRecordId));
    rtc.setScenarioName("Alpha");
    logger->setScenario(&w.scenario);
    EXPECT_EQ(logger->open(), 0);
    // The reason is compared as well as the failure, since an open that fails for some other cause
    // would otherwise pass for this damage.
    EXPECT_STREQ(logger->lastError(), GetParam().reason);
    EXPECT_FALSE(logger->frameFileOpen());
}

// The row's name becomes part of the test's name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replayer, DamagedRecording, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
