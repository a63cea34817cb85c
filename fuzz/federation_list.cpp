// The federation list as its side file holds it: the kind and version line, then the list
// (HLA settings, code blocks, federation items with their class entries, the object model
// and the folder lists) read at that version, as the editor's database family reads it
// (object-model records kept). A list that reads is written in the current form, which
// must read again into a list that writes the same bytes, one write later: the first write
// upgrades an older list and normalises what a current one may hold in a looser form (a
// lone CR in a code block is stored as a blank). The code blocks of every entry then go through the marshalling text
// rewriters of every kind of run-time infrastructure.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "foundation/Random.h"
#include "hla/FedList.h"
#include "hla/MarshalText.h"

#include <cstring>
#include <filesystem>

namespace {

// 1 when the body read into the list; its current form in written.
int readAndWrite(FedList& list, FILE* file, int version, std::string* written)
{
    list.keepObjectModel = 1;
    if (list.readBody(file, version) != 1)
        return 0;
    fuzz::OutputFile out;
    list.writeBody(out.get());
    *written = out.bytes();
    return 1;
}

void rewriteEveryBlock(FedList& list)
{
    for (int i = 0; i < list.records.count; ++i) {
        auto* item = dynamic_cast<FedRep*>(list.records.items[i]);
        if (!item)
            continue;
        for (const auto& entry : item->entries)
            for (const CodeBlock& block : entry->code)
                for (int kind = 0; kind <= 7; ++kind) {
                    attributeText(block.text, *entry, kind);
                    parameterText(block.text, *entry, kind);
                    receiveText(block.text, *entry, kind);
                }
    }
}

std::vector<fuzz::Seed> seeds()
{
    randSeed(7);
    FedList list;
    list.settings.rtiKind = 2;
    std::snprintf(list.settings.federationName, sizeof list.settings.federationName, "%s", "Fed1");
    list.userCode[0].append("init();");
    FedRep* sender = list.addNew(10, 10, "Sender");
    SomEntry* tank = sender->addEntry("Tank", 0, "Tank");
    tank->code[2].append("\"speed\" = (double) spd;\n\"name\" = (char*) text;");
    sender->addEntry("Speed", 1, "Tank");
    FedRep* receiver = list.addNew(20, 20, "Receiver");
    receiver->role = 1;
    SomEntry* fire = receiver->addEntry("Fire", 2, "Fire");
    fire->code[2].append("t <- (char*);\ni <- (int);\ns <- (HLAASCIIstring);");
    list.omt.add(new OmtEnum(1, 2, "Colour"));
    list.omt.add(new OmtClass(3, 4, "Tank"));
    fuzz::OutputFile out;
    std::fprintf(out.get(), "53\t%d\n", kDbFormatVersion);
    list.writeBody(out.get());
    return {{"list687", fuzz::bytesOf(out.bytes())}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    std::string previous;
    {
        fuzz::InputFile in(data, size);
        int kind = 0;
        int version = 0;
        // As the side file is read: a version this program does not know is refused.
        if (std::fscanf(in.get(), "%d\t%d\n", &kind, &version) != 2 || kind != 53 || version < 0 ||
            version > kDbFormatVersion)
            return 0;
        FedList list;
        if (readAndWrite(list, in.get(), version, &previous) != 1)
            return 0;
    }
    fuzz::resetProcessState();
    std::string next;
    // The list as its current form reads back: written again, then its blocks rewritten.
    FedList again;
    {
        fuzz::InputFile in(previous);
        FUZZ_CHECK(readAndWrite(again, in.get(), kDbFormatVersion, &next) == 1, previous);
    }
    FUZZ_CHECK(next == previous, previous + "\n-- written again --\n" + next);
    rewriteEveryBlock(again);
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
