// The records and lists of the network definitions read one by one at the version their
// first line gives, as the side files and the old database files hold them: the DIS, CIGI,
// DDS, MQTT, STANAG 4586 and socket setups, lists and records, and the numbered name
// files of the STANAG lists. A record that reads is written in the current form, which
// must read again into a record that writes the same bytes (one write later for a record
// of an older version).
//
// Input: one byte choosing the record (its index in the table below, modulo the table's
// length and one more for a numbered name file), then the version line and the record;
// a numbered name file follows as it is.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "dbmodel/Root.h"
#include "network/CigiPkt.h"
#include "network/ClientRep.h"
#include "network/DdsList.h"
#include "network/DdsTopic.h"
#include "network/InterfaceDefList.h"
#include "network/PacketList.h"
#include "network/PduList.h"
#include "network/PduRep.h"
#include "network/SocketList.h"
#include "network/SocketRep.h"
#include "network/StnDef.h"
#include "network/StnDefList.h"
#include "network/StnMsgList.h"
#include "network/TopicDef.h"
#include "network/TopicStruct.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// One kind of record: its name (the prefix of its old-version fixtures), a reader that
// answers 1 when the record read whole, and its writer.
struct Kind {
    const char* name;
    std::function<int(FILE*, int, std::string*)> readAndWrite;
};

// A record of the diagrams: read() answers nothing and readDamaged() tells.
template <class Record, class Make>
Kind recordKind(const char* name, Make make)
{
    return {name, [make](FILE* file, int version, std::string* written) {
                std::unique_ptr<Record> record = make();
                record->read(file, version);
                if (record->readDamaged())
                    return 0;
                fuzz::OutputFile out;
                record->write(out.get());
                *written = out.bytes();
                return 1;
            }};
}

// A list or a setup: its reader answers whether the body read.
template <class Record, class Read, class Write>
Kind bodyKind(const char* name, Read read, Write write)
{
    return {name, [read, write](FILE* file, int version, std::string* written) {
                auto record = std::make_unique<Record>();
                if (read(*record, file, version) != 1)
                    return 0;
                fuzz::OutputFile out;
                write(*record, out.get());
                *written = out.bytes();
                return 1;
            }};
}

template <class List>
Kind listKind(const char* name)
{
    return bodyKind<List>(
        name, [](List& list, FILE* f, int v) { return list.readBody(f, v); },
        [](List& list, FILE* f) { list.writeBody(f); });
}

template <class Setup>
Kind setupKind(const char* name)
{
    return bodyKind<Setup>(
        name, [](Setup& setup, FILE* f, int v) { return setup.read(f, v); },
        [](Setup& setup, FILE* f) { setup.write(f); });
}

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> table = {
        setupKind<CigiSetup>("cigisetup"),
        recordKind<CigiPkt>("cigipkt", [] { return std::make_unique<CigiPkt>(0, 0, ""); }),
        listKind<PacketList>("packetlist"),
        recordKind<DdsTopic>("ddstopic", [] { return std::make_unique<DdsTopic>(0, 0, ""); }),
        recordKind<TopicStruct>("topicstruct", [] { return std::make_unique<TopicStruct>(0, 0, ""); }),
        listKind<TopicDef>("topicdef"),
        listKind<DdsList>("ddslist"),
        recordKind<ClientRep>("clientrep", [] { return std::make_unique<ClientRep>(0, 0, ""); }),
        recordKind<StnDef>("stndef", [] { return std::make_unique<StnDef>(nullptr, 0, 0, ""); }),
        setupKind<Stn4586>("stn4586"),
        listKind<StnMsgList>("stnmsglist"),
        setupKind<DisSetup>("dissetup"),
        recordKind<PduRep>("pdurep", [] { return std::make_unique<PduRep>(0, 0, ""); }),
        listKind<PduList>("pdulist"),
        recordKind<PduDef>("pdudef", [] { return std::make_unique<PduDef>(0, 0, ""); }),
        recordKind<PacketDef>("packetdef", [] { return std::make_unique<PacketDef>(0, 0, ""); }),
        listKind<PktDefList>("pktdeflist"),
        recordKind<SocketRep>("socketrep", [] { return std::make_unique<SocketRep>(0, 0, ""); }),
        listKind<SocketList>("socketlist"),
        listKind<StnDefList>("stndeflist"),
    };
    return table;
}

// The numbered names of a STANAG list: no name kept holds a blank (a NUL inside a line
// may leave one empty).
void readNumberedNames(const std::uint8_t* data, std::size_t size)
{
    fuzz::InputFile in(data, size);
    DArray<NumberedName> names;
    StnDefList::readNumberedNames(in.get(), names);
    for (int i = 0; i < names.count; ++i) {
        const std::string name = names.items[i]->name;
        FUZZ_CHECK(name.find(' ') == std::string::npos, name);
    }
}

// The old-version fixtures of the network tests, each behind the byte of its kind, and a
// numbered name file.
std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    out.push_back({"names.txt", fuzz::bytesOf(std::string(1, static_cast<char>(kinds().size())) +
                                              "1 Altitude\n2  Air speed\t\r\n  \n17 Heading\n x\n")});
    const std::filesystem::path legacy =
        std::filesystem::path(ORV_SOURCE_DIR) / "framework/network/tests/fixtures/legacy";
    for (const auto& entry : std::filesystem::directory_iterator(legacy)) {
        const std::string file = entry.path().filename().string();
        for (std::size_t k = 0; k < kinds().size(); ++k)
            if (file.rfind(std::string(kinds()[k].name) + "_", 0) == 0) {
                std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(k)};
                const std::vector<std::uint8_t> body = fuzz::fileBytes(entry.path().string());
                bytes.insert(bytes.end(), body.begin(), body.end());
                out.push_back({file, bytes});
            }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    const std::size_t choice = data[0] % (kinds().size() + 1);
    if (choice == kinds().size()) {
        readNumberedNames(data + 1, size - 1);
        return 0;
    }
    const Kind& kind = kinds()[choice];
    std::string previous;
    int version = 0;
    {
        fuzz::InputFile in(data + 1, size - 1);
        // As a database is read: a version this program does not know is refused.
        if (std::fscanf(in.get(), "%d\n", &version) != 1 || version < 0 || version > kDbFormatVersion)
            return 0;
        if (kind.readAndWrite(in.get(), version, &previous) != 1)
            return 0;
    }
    // A record of an older version is written in the current form by its first write,
    // which then reads back as it was written.
    fuzz::resetProcessState();
    std::string next;
    {
        fuzz::InputFile in(fuzz::bytesOf(previous));
        FUZZ_CHECK(kind.readAndWrite(in.get(), kDbFormatVersion, &next) == 1, previous);
    }
    FUZZ_CHECK(next == previous, previous + "\n-- written again --\n" + next);
    return 0;
}

FUZZ_TEXT_MUTATOR(1)
