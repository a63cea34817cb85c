#include "dbmodel/EventList.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/EvtObj.h"
#include "dbmodel/NameOrder.h"
#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"
#include "foundation/FileHelpers.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"

namespace {
const char* const kEventCallbackTemplate = "// Add here the Event* _event callback\n\n";

std::string blanksToUnderscores(const char* text)
{
    std::string out = text ? text : "";
    for (char& ch : out)
        if (ch == ' ')
            ch = '_';
    return out;
}

const char* nameOf(const CodeBlock* block) { return (block && block->name) ? block->name : ""; }

}  // namespace

EventList::EventList() : Root(75, "EventList") {}

EventList::EventList(const char* name) : Root(75, name) {}

EventList::~EventList() { EventList::clear(); }

void EventList::clear()
{
    for (int i = 0; i < events.count; ++i)
        if (events.items[i])
            events.items[i]->releaseText();
    events.clear(1);
}

void EventList::write(FILE* file)
{
    fprintf(file, "%d\n", events.count);
    for (int i = 0; i < events.count; ++i)
        events.items[i]->write(file);
}

void EventList::read(FILE* file, int version)
{
    clear();
    int count = 0;
    if (dbScan(file, "%d\n", &count) != 1)
        return;
    for (int i = 0; i < count; ++i) {
        auto* block = new CodeBlock;
        if (version >= 556) {
            const long before = ftell(file);
            block->read(file, version);
            if (!streamMovedOn(file, before)) {
                delete block;
                break;
            }
        } else {
            // The old form: code length, event name, then the raw code, which the
            // runtime does not keep.
            int length = 0;
            if (dbScan(file, "%d\n", &length) != 1) {
                delete block;
                break;
            }
            const std::string eventName = readRecordWord(file, kEventNameMax);
            const long left = streamBytesLeft(file);
            if (length < 0 || (left >= 0 && length > left)) {
                printf("Event list: event <%s> announces %d bytes of code that the file does not hold\n",
                       eventName.c_str(), length);
                delete block;
                break;
            }
            if (fseek(file, length, SEEK_CUR) != 0) {
                delete block;
                break;
            }
            block->name = strDup(eventName.c_str());
            block->freeText(nullptr, nullptr);
        }
        events.add(block);
    }
    sortByName();
}

void EventList::copyListTo(EventList* dest) const
{
    if (!dest || dest == this)
        return;
    dest->events.reset(0);
    copyRootTo(dest);
    // Copies start without code, and their blocks without names.
    for (int i = 0; i < events.count; ++i)
        dest->events.add(new CodeBlock);
}

CodeBlock* EventList::find(const char* eventName) const
{
    const std::string wanted = blanksToUnderscores(eventName);
    for (int i = 0; i < events.count; ++i) {
        CodeBlock* block = events.items[i];
        if (block && block->name && strEqual(block->name, wanted.c_str()))
            return block;
    }
    return nullptr;
}

void EventList::setEvent(const char* eventName, const char* code)
{
    const std::string wanted = blanksToUnderscores(eventName);
    const char* given = (code && *code) ? code : kEventCallbackTemplate;
    if (CodeBlock* block = find(wanted.c_str())) {
        block->freeText(given, kEventCallbackTemplate);
        return;
    }
    auto* block = new CodeBlock;
    block->freeText(given, kEventCallbackTemplate);
    block->name = strDup(wanted.c_str());
    events.add(block);
    sortByName();
}

void EventList::addEvent(const char* eventName, const char* code)
{
    setEvent(eventName, code);
    sortByName();
}

void EventList::addBlock(CodeBlock* block) { events.add(block); }

void EventList::removeEvent(const char* eventName)
{
    const std::string wanted = blanksToUnderscores(eventName);
    for (int i = 0; i < events.count; ++i) {
        CodeBlock* block = events.items[i];
        if (block && block->name && strEqual(block->name, wanted.c_str())) {
            block->releaseText();
            events.removeAt(i, 1);
            return;
        }
    }
}

const char* EventList::getEventCode(const char* eventName) const
{
    const CodeBlock* block = find(eventName);
    return block ? block->getText() : "";
}

int EventList::swap(int i, int j) { return events.swap(i, j); }

void EventList::sortByName() { sortStableByName(events, nameOf); }
