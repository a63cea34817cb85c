#pragma once
// The DIS manager of a DIS runtime: its one DIS link (a UDP multicast socket, the stream
// the PDU handlers marshal into, the decoder of received datagrams) and the received-PDU
// handler table the decoder's processor dispatches through. What differs by database (its
// handler classes and what a received PDU does) comes in a table.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "DatagramBacklog.h"
#include "dis6/DataStream.h"
#include "dis6/IPacketProcessor.h"
#include "dis6/IncomingMessage.h"
#include "net/NlLibrary.h"
#include "network/DisSetup.h"
#include "network/Ov_DisMgr.h"

class DisPdu_rEntityState;

// Slots by DIS PDU type; slot 1 holds the Entity State receiver while it is entered.
inline constexpr int kDisHandlerSlots = 136;
extern Ov_DisPdu* gDisPduHandlers[kDisHandlerSlots];

// Whole PDUs per datagram up to the payload that passes a 1500-byte link unfragmented.
inline constexpr size_t kMaxDatagramPayload = 1472;
inline constexpr int kReceiveBufferSize = 1500;
// Datagrams taken from the socket with one call.
inline constexpr int kReadBatch = 32;
// Room asked for in the socket for datagrams waiting to be read: a burst of 10,000
// datagrams of one Entity State PDU each, as the system counts them with its
// bookkeeping (about 800 bytes apiece).
inline constexpr int kReceiveRoom = 8 << 20;
// The share of the base period a cycle may spend reading what waits; the rest waits for
// the next cycle.
inline constexpr double kReadShare = 0.25;
// The longest a flush waits, in periods, for the system's room to send its datagrams.
inline constexpr double kSendWaitShare = 1.0;
// What the reading time leaves is moved out of the socket into the backlog for up to
// this share of the base period, so that the system's capped room never fills. A full
// backlog lets its oldest datagrams go for the newest: a receiver that cannot keep up
// (while it makes thousands of entities) then works on states under a second old
// rather than on the first ones it was sent, which the system would keep by dropping
// every newer one.
inline constexpr double kSpillShare = 0.05;
// Room of the backlog: over 2 s of 50,000 datagrams of one Entity State PDU a second,
// or 11,000 datagrams of ten; its pages are used only as it fills.
inline constexpr size_t kBacklogRoom = 16 << 20;

// The database's side of the manager: its handler point and class tables, the handler
// factory, and what each decoded PDU does.
struct DisPduTable {
    const PointEntry* points;
    const ClassEntry* classes;
    Ov_DisPdu* (*newDisPdu)(Ov_Network* network, int classId);
    void (*process)(const DIS::Pdu& pdu);
    // Whether process acts on a received PDU, from its bytes before it is decoded;
    // null: on every one.
    bool (*wants)(std::span<const std::uint8_t> pdu, DIS::Endian e) = nullptr;
    // Shown each received datagram before its PDUs are decoded, so that the database can
    // ask the memory for what handling them will read; hints only. Null: not shown.
    void (*preview)(std::span<const std::uint8_t> datagram, DIS::Endian e) = nullptr;
    // The site and application whose Entity State PDUs `wants` refuses, whatever else
    // they hold: the runtime's own, which the group hands back. The manager has the
    // system drop the datagrams that hold nothing but such PDUs, before they are queued,
    // unless its link sends runs of datagrams. Null, or false: none.
    bool (*ownStates)(std::uint16_t& site, std::uint16_t& application) = nullptr;
};

class DisPduProcessor : public DIS::IPacketProcessor {
public:
    explicit DisPduProcessor(const DisPduTable& table) : table_(table) {}
    void Process(const DIS::Pdu& pdu) override { table_.process(pdu); }
    bool Wants(std::span<const std::uint8_t> pdu, DIS::Endian e) const override
    {
        return !table_.wants || table_.wants(pdu, e);
    }

private:
    const DisPduTable& table_;
};

// The waiting point of the DIS handlers: the generated code sets no condition on it.
struct Pdu_PntDef : Ov_Point {
    using Ov_Point::Ov_Point;
    int accepts(Ov_Event*) override { return 1; }
};

class DisMgr : public Ov_DisMgr {
public:
    explicit DisMgr(const DisPduTable& table);
    ~DisMgr() override;

    uint32_t transfer() override;
    int prepare() override { return 0; }
    void notify(int code, Ov_Value* value) override;
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
    const PointEntry* getPoints() override;
    const ClassEntry* getClasses() override;
    Component* newComponent(Ov_Network* network, int classId) override;

    // Sends what the stream holds, removes the processor, shuts the link down; nothing
    // when the link is not open.
    void closeLink();

    // The settings of the database's DIS definitions, the defaults without them.
    const DisSetup& setup() const;
    DIS::DataStream* stream() { return stream_.get(); }
    uint32_t transferCounter() const { return counter_; }
    // Datagrams handed to the system since the manager was made.
    uint64_t datagramsSent() const { return datagramsSent_; }
    // Datagrams left out since the manager was made: their sending failed, or the system
    // had no room for them within a flush's wait.
    uint64_t datagramsUnsent() const { return datagramsUnsent_; }
    int isOpen() const { return open_; }
    NLsocket socket() const { return socket_; }
    const DIS::IncomingMessage& incoming() const { return incoming_; }
    // Datagrams taken from the socket that wait for the next cycle's reading.
    int pendingDatagrams() const { return (backlog_ ? backlog_->count() : 0) + batchCount_ - batchNext_; }
    // Datagrams the full backlog let go unread for newer ones since the manager was made.
    uint64_t datagramsOvertaken() const { return overtaken_; }

    // Decodes one received datagram; transfer's decoding, and the entry point of bytes.
    void processDatagram(const char* data, size_t size);
    // Hands decoded Entity State PDUs to the receiver's slot (done when the link opens).
    void attachProcessor() { incoming_.AddProcessor(DIS::EntityStatePdu::kPduType, &processor_); }

    // What tells the time of the cycle's reading, in microseconds; null: the monotonic
    // clock. Tests install their own.
    static inline int64_t (*readClockUs)() = nullptr;
    // The backlog's room in bytes, taken when the link first opens; tests make it small.
    static inline size_t backlogRoom = kBacklogRoom;

private:
    // Sends the stream's PDUs in datagrams of whole PDUs; the bytes sent.
    uint32_t flush();
    // Sends `count` datagrams in their order, waiting for the system's room while
    // `waitUs` (lowered by each wait) lasts; one that cannot be sent is reported and left
    // out. The bytes sent.
    uint32_t sendDatagrams(const char* const* parts, const int* sizes, int count, int64_t& waitUs);
    // Decodes the waiting datagrams in their order of arrival until none is left or the
    // cycle's reading time is spent, then spills what the socket still holds.
    void drain();
    // Moves what the last batch and the socket hold into the backlog, in their order,
    // until the socket is empty or the spilling time spent; a full backlog lets its
    // oldest go to make room.
    void spill();
    // The next batch from the socket; false when none waits.
    bool readBatch();
    void dropWaiting();
    // Gives the socket the system's drop of the datagrams the receiver ignores whole,
    // for the ids the table names now; nothing when they are those of the last cycle.
    void dropOwnDatagrams();

    DIS::Endian byteOrder_ = DIS::BIG;
    DIS::IncomingMessage incoming_;
    std::unique_ptr<DIS::DataStream> stream_;
    // Datagrams read but not decoded, oldest first: the backlog's, then those of the
    // last batch from `batchNext_` on, then what the socket still holds.
    std::unique_ptr<DatagramBacklog> backlog_;
    char batch_[kReadBatch][kReceiveBufferSize] = {};
    int batchLengths_[kReadBatch] = {};
    int batchCount_ = 0;
    int batchNext_ = 0;
    NLsocket socket_ = NL_INVALID;
    const DisPduTable& table_;
    DisPduProcessor processor_;
    uint32_t counter_ = 0;
    uint64_t datagramsSent_ = 0;
    uint64_t datagramsUnsent_ = 0;
    uint64_t overtaken_ = 0;
    int32_t open_ = 0;
    // A failed open is reported once; the next enter tries again.
    int32_t openFailed_ = 0;
    // A socket granted less room than asked is reported once.
    int32_t roomWarned_ = 0;
    // The ids (site << 16 | application) whose datagrams the socket drops, -1: none.
    int64_t dropping_ = -1;
};
