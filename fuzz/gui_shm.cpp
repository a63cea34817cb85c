// What a hostile GUI writes into the shared memory that a running runtime reads: the
// records and header words of the "gui" event ring and of the "gui" user-data ring, the
// focus request words of the update block and the rate and free-run words of the control
// block. (The time-jump word is left out: a jump runs the scenario up to the time asked,
// however far, as the GUI means it to, until the GUI writes the stop state.) The bytes land in the blocks of a running controller of the test
// database in this process, which then runs two ticks across a whole second; the blocks
// are put back and the run reset after every input.
//
// Input: writes one after another, each a region byte, a little-endian 16-bit offset
// into the region (taken modulo its size), a length byte and that many bytes (cut at
// the region's end). The mutator drops, duplicates and swaps whole writes and changes
// their words as numbers.

#include "FuzzSupport.h"
#include "Mutate.h"
#include "RunningController.h"

#include "rtc/RtEvents.h"
#include "rtc/RtGuiInput.h"
#include "rtc/RtInterface.h"
#include "rtc/ShmField.h"

#include <cstring>
#include <span>

namespace {

// The GUI-written regions, in the order of the region byte.
std::vector<std::span<std::uint8_t>> regions()
{
    Ov_RTC& c = fuzz::RunningController::instance().rtc();
    unsigned char* upd = c.upd().bytes();
    unsigned char* rtc = c.rtc().bytes();
    SharedRing& events = c.guiEvents.ring();
    return {
        {events.slot(0), static_cast<std::size_t>(events.capacity()) * RtEvents::kRecordSize},
        {upd + UpdBlock::kGuiEvents, 16},
        {upd + UpdBlock::kGuiInterfaceRecords, UpdBlock::kFixedRingCapacity * UpdBlock::kInterfaceRecordSize},
        {upd + UpdBlock::kGuiInterface, 16},
        {upd + UpdBlock::kFocusRequest, UpdBlock::kSize - UpdBlock::kFocusRequest},
        {rtc + RtcBlock::kRequestedRate, 8},  // the requested rate and the free-run word
    };
}

void write(std::vector<std::uint8_t>& out, std::uint8_t region, std::uint16_t offset,
           std::span<const std::uint8_t> bytes)
{
    out.push_back(region);
    out.push_back(static_cast<std::uint8_t>(offset & 0xff));
    out.push_back(static_cast<std::uint8_t>(offset >> 8));
    out.push_back(static_cast<std::uint8_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The GUI's own writes, made with the runtime's ring writers over the same layouts, and
// taken as writes of the input form (in pieces of at most 255 bytes).
std::vector<std::uint8_t> captured(std::initializer_list<int> which)
{
    std::vector<std::uint8_t> out;
    const std::vector<std::span<std::uint8_t>> all = regions();
    for (int r : which) {
        const std::span<std::uint8_t> region = all[static_cast<std::size_t>(r)];
        std::size_t used = region.size();
        while (used > 0 && region[used - 1] == 0)
            --used;
        for (std::size_t at = 0; at < used; at += 255)
            write(out, static_cast<std::uint8_t>(r), static_cast<std::uint16_t>(at),
                  region.subspan(at, std::min<std::size_t>(255, used - at)));
    }
    return out;
}

std::vector<fuzz::Seed> seeds()
{
    fuzz::RunningController& c = fuzz::RunningController::instance();
    Ov_RTC& rtc = c.rtc();
    std::vector<fuzz::Seed> out;

    unsigned char key[RtEvents::kPayloadSize] = {};
    std::memcpy(key + RtGuiInput::kKeyName, "F1", 2);
    rtc.guiEvents.push("__Keyboard", "", key, sizeof key, RtGuiInput::kKeyboardKind, 0);
    rtc.guiEvents.push("Go", "Truck", nullptr, 0, 0, 1);
    out.push_back({"events", captured({0, 1})});
    c.reset();

    rtc.guiInterface.attach(rtc.upd(), "gui");
    rtc.guiInterface.push(kUsrOwnerEntity, "Truck", "ready", "");
    rtc.guiInterface.push(kUsrVariable, "ready", "1", "");
    rtc.guiInterface.push(kUsrEnd, "", "", "");
    out.push_back({"user_data", captured({2, 3})});
    c.reset();

    rtc.upd().setFocusKind(0);
    rtc.upd().setFocusEntity("Truck");
    rtc.upd().setFocusRequest(1);
    rtc.rtc().setRequestedRate(2.0f);
    out.push_back({"focus_and_rate", captured({4, 5})});
    c.reset();

    const std::vector<std::uint8_t> header =
        fuzz::fileBytes(std::string(ORV_SOURCE_DIR) + "/framework/rtc/tests/fixtures/gui_ring_write_index.bin");
    std::vector<std::uint8_t> ring;
    write(ring, 1, 0, header);
    out.push_back({"fixture_gui_ring_write_index", ring});
    return out;
}

// The writes of an input, each with its four bytes of header.
std::vector<fuzz::Span> writes(std::span<const std::uint8_t> bytes)
{
    std::vector<fuzz::Span> out;
    for (std::size_t at = 0; bytes.size() - at >= 4;) {
        const std::size_t n = std::min<std::size_t>(4 + bytes[at + 3], bytes.size() - at);
        out.push_back({at, n});
        at += n;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceStdout();
    fuzz::writeSeedsWhenAsked(seeds);
    fuzz::RunningController::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    fuzz::RunningController& c = fuzz::RunningController::instance();
    const std::vector<std::span<std::uint8_t>> all = regions();
    std::vector<std::vector<std::uint8_t>> before;
    for (const std::span<std::uint8_t> r : all)
        before.emplace_back(r.begin(), r.end());

    std::size_t at = 0;
    while (size - at >= 4) {
        const std::uint8_t which = data[at];
        const std::size_t offset = data[at + 1] | std::size_t{data[at + 2]} << 8;
        std::size_t length = data[at + 3];
        at += 4;
        length = std::min(length, size - at);
        const std::span<std::uint8_t> region = all[which % all.size()];
        const std::size_t to = offset % region.size();
        std::memcpy(region.data() + to, data + at, std::min(length, region.size() - to));
        at += length;
    }
    c.advanceClock(1000);
    c.rtc().step(1.0 / 30);
    c.advanceClock(1000);
    c.rtc().step(1.0 / 30);

    for (std::size_t i = 0; i < all.size(); ++i)
        std::memcpy(all[i].data(), before[i].data(), before[i].size());
    c.reset();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    return fuzz::mutateBinary(data, size, maxSize, seed, writes, fuzz::Order::Little);
}
