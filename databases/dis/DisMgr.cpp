#include "DisMgr.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "DisLink.h"
#include "foundation/LeField.h"
#include "network/PduList.h"
#include "simobjects/RunContext.h"

Ov_DisPdu* gDisPduHandlers[kDisHandlerSlots] = {};

namespace {

constexpr size_t kHeader = DIS::Pdu::kHeaderSize;
// How far ahead of the PDU it cuts at the flush asks for the stream's bytes.
constexpr size_t kFlushAhead = 2048;

const char* groupAddress(const DisSetup& s) { return s.address[0] ? s.address : "239.1.2.3"; }

uint16_t pduLength(const char* p)
{
    return be::get<uint16_t>(std::span(reinterpret_cast<const uint8_t*>(p), kHeader), DIS::Pdu::kLengthOffset);
}

int64_t nowUs()
{
    if (DisMgr::readClockUs)
        return DisMgr::readClockUs();
    NLtime t;
    nlTime(&t);
    return t.seconds * 1000000 + t.useconds;
}

// A share of one cycle at the run's base rate, in microseconds.
int64_t periodShareUs(double share)
{
    const int hz = runContext().baseFrequency > 0 ? runContext().baseFrequency : 30;
    return static_cast<int64_t>(share * 1e6 / hz);
}

// Batches one cycle's spilling reads at most, besides its time: the backlog's room in
// datagrams of a bare PDU header.
constexpr int kMaxSpillBatches = static_cast<int>(kBacklogRoom / (kHeader + 2) / kReadBatch) + 1;

}  // namespace

DisMgr::DisMgr(const DisPduTable& table) : table_(table), processor_(table) {}

DisMgr::~DisMgr() { closeLink(); }

const DisSetup& DisMgr::setup() const
{
    static const DisSetup defaults;
    return definitions ? static_cast<const DisSetup&>(*definitions) : defaults;
}

const PointEntry* DisMgr::getPoints() { return table_.points; }

const ClassEntry* DisMgr::getClasses() { return table_.classes; }

Ov_Point* DisMgr::newPoint(int type, int id, int kind, int definitionId)
{
    return new Pdu_PntDef(type, id, kind, definitionId);
}

DisMgr::Component* DisMgr::newComponent(Ov_Network* network, int classId) { return table_.newDisPdu(network, classId); }

uint32_t DisMgr::flush()
{
    if (!stream_ || stream_->empty())
        return 0;
    const char* data = stream_->data();
    const size_t size = stream_->size();
    uint32_t sent = 0;
    size_t begin = 0;
    // The datagrams go out in batches of one system call each, in their order.
    const char* parts[kNlWriteBatchMax];
    int sizes[kNlWriteBatchMax];
    int count = 0;
    // A link slower than the cycle's datagrams (a network card behind its wire) fills the
    // socket's send room: the rest waits for room, one cycle's time at most a flush,
    // rather than being left out.
    int64_t waitUs = periodShareUs(kSendWaitShare);
    while (begin < size) {
        // Whole PDUs by their header lengths; a datagram takes one PDU at least.
        size_t end = begin;
        while (end + kHeader <= size) {
            // Each length read waits on the one before it: ask ahead for the lines of
            // the PDUs to come, which a tick of many states has left out of the cache.
            __builtin_prefetch(data + end + kFlushAhead);
            const size_t len = pduLength(data + end);
            if (len < kHeader || end + len > size) {
                end = size;
                break;
            }
            if (end > begin && end + len - begin > kMaxDatagramPayload)
                break;
            end += len;
        }
        if (end == begin)
            end = size;
        parts[count] = data + begin;
        sizes[count] = static_cast<int>(end - begin);
        ++count;
        begin = end;
        if (count == kNlWriteBatchMax || begin == size) {
            sent += sendDatagrams(parts, sizes, count, waitUs);
            count = 0;
        }
    }
    stream_->clear();
    return sent;
}

uint32_t DisMgr::sendDatagrams(const char* const* parts, const int* sizes, int count, int64_t& waitUs)
{
    uint32_t sent = 0;
    for (int i = 0; i < count;) {
        const int n = disLinkWriteBatch(socket_, parts + i, sizes + i, count - i);
        if (n > 0) {
            for (int k = 0; k < n; ++k)
                sent += static_cast<uint32_t>(sizes[i + k]);
            datagramsSent_ += static_cast<uint64_t>(n);
            i += n;
            continue;
        }
        if (n == 0 && disLinkWaitForRoom(socket_, waitUs))
            continue;
        // This one was not sent (it failed, or no room came in time): it is left out, as
        // a single write leaves it.
        std::puts("DisMgr socket problem!\n");
        ++datagramsUnsent_;
        ++i;
    }
    return sent;
}

uint32_t DisMgr::transfer()
{
    if (!open_) {
        if (openFailed_)
            return 0;
        const DisSetup& s = setup();
        const bool ok = disLinkOpen(socket_, s.port, groupAddress(s));
        std::printf("Opening connection to DIS network (%d, %s)\n", s.port, groupAddress(s));
        std::fflush(stdout);
        if (!ok) {
            openFailed_ = 1;
            return 0;
        }
        const int room = disLinkReserve(socket_, kReceiveRoom);
        if (room < kReceiveRoom && !roomWarned_) {
            std::fprintf(stderr,
                         "Warning: the DIS socket was given %d bytes for waiting datagrams, not the %d asked for: "
                         "raise %s to hold a burst of foreign states\n",
                         room, kReceiveRoom, nlReceiveBufferLimit());
            roomWarned_ = 1;
        }
        stream_ = std::make_unique<DIS::DataStream>(DIS::BIG);
        stream_->reserve(4096);
        if (!backlog_)
            backlog_ = std::make_unique<DatagramBacklog>(backlogRoom);
        open_ = 1;
        attachProcessor();
        dropping_ = -1;
        dropOwnDatagrams();
        return 0;
    }
    const uint32_t sent = flush();
    ++counter_;
    dropOwnDatagrams();
    drain();
    return sent;
}

void DisMgr::dropOwnDatagrams()
{
    // The system hands a socket its own runs back cut into segments that a rule reads
    // slowly, at more cost than reading them: such a socket keeps them.
    uint16_t site = 0, application = 0;
    const int64_t ids = table_.ownStates && !nlSendsRuns(socket_) && table_.ownStates(site, application)
                            ? static_cast<int64_t>(site) << 16 | application
                            : -1;
    if (ids == dropping_)
        return;
    // A system that refuses leaves every datagram queued, as without it; not asked again
    // for these ids.
    dropping_ = ids;
    disLinkDropOwnStates(socket_, kReceiveBufferSize, ids);
}

bool DisMgr::readBatch()
{
    batchNext_ = 0;
    batchCount_ = disLinkReadBatch(socket_, batch_[0], kReceiveBufferSize, kReadBatch, batchLengths_);
    if (batchCount_ <= 0) {
        batchCount_ = 0;
        return false;
    }
    return true;
}

void DisMgr::drain()
{
    const int64_t until = nowUs() + periodShareUs(kReadShare);
    for (;;) {
        if (backlog_ && !backlog_->empty()) {
            const std::span<const char> d = backlog_->front();
            processDatagram(d.data(), d.size());
            backlog_->pop();
        } else {
            if (batchNext_ == batchCount_ && !readBatch())
                return;
            const int i = batchNext_++;
            processDatagram(batch_[i], static_cast<size_t>(batchLengths_[i]));
        }
        if (nowUs() >= until)
            break;
    }
    spill();
}

void DisMgr::spill()
{
    if (!backlog_)
        return;
    const int64_t until = nowUs() + periodShareUs(kSpillShare);
    for (int batches = 0; batches < kMaxSpillBatches; ++batches) {
        while (batchNext_ < batchCount_) {
            const auto size = static_cast<size_t>(batchLengths_[batchNext_]);
            if (backlog_->push(batch_[batchNext_], size)) {
                ++batchNext_;
            } else if (size > 0 && size <= DatagramBacklog::kMaxDatagram && !backlog_->empty()) {
                // Full: the oldest waiting datagram gives way.
                backlog_->pop();
                ++overtaken_;
            } else {
                break;
            }
        }
        // One the backlog cannot hold (an empty one) is left where it is, for the next
        // cycle's reading.
        if (batchNext_ < batchCount_ || nowUs() >= until || !readBatch())
            return;
    }
}

void DisMgr::dropWaiting()
{
    batchCount_ = batchNext_ = 0;
    if (backlog_)
        backlog_->clear();
}

void DisMgr::processDatagram(const char* data, size_t size)
{
    if (table_.preview && data)
        table_.preview({reinterpret_cast<const uint8_t*>(data), size}, byteOrder_);
    incoming_.Process(data, static_cast<std::ptrdiff_t>(size), byteOrder_);
}

void DisMgr::closeLink()
{
    if (!open_)
        return;
    flush();
    incoming_.RemoveProcessor(DIS::EntityStatePdu::kPduType, &processor_);
    disLinkShutdown(socket_);
    dropWaiting();
    std::printf("Closing connection to DIS network\n");
    std::fflush(stdout);
    open_ = 0;
    stream_.reset();
}

void DisMgr::notify(int code, Ov_Value* value)
{
    notifyComponents(code, value);
    // The received PDUs' handlers stay out of the cycle lists; this manager feeds them,
    // so they hear the life-cycle codes from it.
    for (int i = 0; i < components.count; ++i) {
        Component* c = components.items[i];
        if (c && c->disabled && c->definition && c->definition->direction != 0)
            c->notify(code, value);
    }
    switch (code) {
    case kNotifyEnter:
        // What the stop marshalled leaves before the new run's PDUs; then a new socket.
        if (open_) {
            flush();
            incoming_.RemoveProcessor(DIS::EntityStatePdu::kPduType, &processor_);
            disLinkClose(socket_);
        }
        dropWaiting();
        stream_.reset();
        counter_ = 0;
        open_ = 0;
        openFailed_ = 0;
        break;
    case kNotifyPreStop: closeLink(); break;
    case kNotifyFirstRun:
        for (Ov_DisPdu*& slot : gDisPduHandlers)
            slot = nullptr;
        break;
    default: break;
    }
}
