/*
 * Packs messages into fixed-size records and turns a run of such records back into an interface
 * with groups, variables and nested interfaces. readUsrMessage looks at the first record to name
 * the interface, then readLevel consumes the rest, calling itself for a nested level.
 * reportUserData goes the other way and pushes an object's variables to a sink, closed by an end
 * record.
 */
#include "simobjects/UsrMessage.h"

#include <cstring>

#include "dbmodel/CInterface.h"
#include "dbmodel/UsrInterface.h"
#include "dbmodel/UsrVariable.h"
#include "foundation/LeField.h"

UsrRecord::UsrRecord(int code, const char* value_, const char* extra_, const char* name_)
{
    bytes.fill(0);
    setCode(code);
    setValue(value_);
    setExtra(extra_);
    setName(name_);
}

int32_t UsrRecord::code() const { return le::get<int32_t>(bytes, kUsrRecCode); }

void UsrRecord::setCode(int32_t c) { le::put<int32_t>(bytes, kUsrRecCode, c); }

const char* UsrRecord::text(int at, char out[kUsrRecTextSize]) const
{
    std::memcpy(out, bytes.data() + at, kUsrRecTextSize);
    // The stored field may fill all 80 bytes without a terminator, so the last byte is forced to
    // 0.
    out[kUsrRecTextSize - 1] = '\0';
    return out;
}

void UsrRecord::setText(int at, const char* t)
{
    // The whole field is cleared first, so nothing of a longer earlier text stays behind; at most
    // 79 bytes are then copied.
    std::memset(bytes.data() + at, 0, kUsrRecTextSize);
    if (t)
        std::strncpy(reinterpret_cast<char*>(bytes.data() + at), t, kUsrRecTextSize - 1);
}

int UsrRecordQueue::next(UsrRecord& out)
{
    if (records.empty())
        return 0;
    out = records.front();
    records.pop_front();
    return 1;
}

void UsrRecordQueue::push(int code, const char* text, const char* key, const char* extra)
{
    // The record's constructor takes the extra text before the name, so key and extra change
    // places here.
    records.emplace_back(code, text, extra, key);
}

namespace {

// Bounds the recursion of readLevel. The top level has depth 0, so at most 32 levels can nest
// below it.
constexpr int kMaxLevels = 32;

// Variables with the same group name share one group. A new group is answered only if the
// interface then finds it under that name, else the caller skips the variable.
CInterface* groupNamed(UsrInterface& ui, const char* name)
{
    for (int i = 0; i < ui.groups.count; ++i)
        if (std::strcmp(ui.groups.items[i]->name, name) == 0)
            return ui.groups.items[i];
    auto* group = new CInterface(name);
    ui.addGroup(group);
    return ui.getGroup(name) == group ? group : nullptr;
}

// One level: 82 names it, 84 adds a variable, 83 adds a group whose variable carries
// the next level and then ends this one, 0 ends it.
void readLevel(UsrRecordSource& source, UsrInterface& ui, int depth)
{
    UsrRecord record;
    char value[kUsrRecTextSize], extra[kUsrRecTextSize], name[kUsrRecTextSize];
    while (source.next(record)) {
        switch (record.code()) {
        case kUsrEnd: return;
        case kUsrInterface: ui.setName(record.value(value)); break;
        case kUsrVariable:
            if (CInterface* group = groupNamed(ui, record.extra(extra))) {
                UsrVariable* v = group->setVariable(record.name(name), record.value(value));
                if (v)
                    v->setValue(value);
            }
            break;
        case kUsrNestedGroup: {
            auto* group = new CInterface(record.extra(extra));
            ui.addGroup(group);
            UsrVariable* v = group->setVariable(record.name(name), record.value(value));
            if (v && depth < kMaxLevels) {
                v->nested = new UsrInterface(nullptr, "");
                v->nested->ownerVariable = v;
                // The nested level's end also ends this one. For 82 A, 83, 82 B, 84, 0 the single
                // 0 closes B, and the return below closes A.
                readLevel(source, *v->nested, depth + 1);
            }
            return;
        }
        default: break;  // codes of other messages are not part of an interface
        }
    }
}

}  // namespace

UsrInterface* readUsrMessage(UsrRecordSource& source)
{
    UsrRecord first;
    if (!source.next(first))
        return nullptr;
    char value[kUsrRecTextSize];
    auto* ui = new UsrInterface(nullptr, first.code() == kUsrInterface ? first.value(value) : "");
    // An end record alone gives an empty interface, not null, because a message did arrive.
    if (first.code() == kUsrEnd)
        return ui;
    if (first.code() != kUsrInterface) {
        // No header: the first record already belongs to the interface.
        struct Replay : UsrRecordSource {
            Replay(const UsrRecord& r, UsrRecordSource& s) : pending(r), rest(s) {}
            int next(UsrRecord& out) override
            {
                // A source cannot take a record back, so the one already read is handed out once
                // before the rest follows.
                if (havePending) {
                    havePending = false;
                    out = pending;
                    return 1;
                }
                return rest.next(out);
            }
            UsrRecord pending;
            UsrRecordSource& rest;
            bool havePending = true;
        } replay(first, source);
        readLevel(replay, *ui, 0);
        return ui;
    }
    readLevel(source, *ui, 0);
    return ui;
}

void reportUserData(UserDataSink& sink, const char* header, const char* entityName, int ownerCode,
                    const char* ownerName, const char* label, const CInterface* group)
{
    if (header)
        sink.push(kUsrNestedGroup, header, "", "");
    sink.push(kUsrOwnerEntity, entityName ? entityName : "", "", "");
    sink.push(ownerCode, ownerName ? ownerName : "", "", "");
    sink.push(kUsrInterface, label ? label : "", "", "");
    // A null group still gives a complete report, with no variables between the label and the end.
    if (group)
        for (int i = 0; i < group->variables.count; ++i)
            sink.push(kUsrVariable, group->variables.items[i]->value, group->variables.items[i]->name, "");
    sink.push(kUsrEnd, "", "", "");
}
