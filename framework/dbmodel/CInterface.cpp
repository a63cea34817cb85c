/*
 * Holds a named group of variables and gives access to their values by name or id. Lookups by name
 * go through one search, and getters, setters and merging build on it. Variables are owned by the
 * group's list and point back to the group. Reading converts names and values from older file
 * versions while it fills the list, and writing puts out the name, the count and then each
 * variable.
 */
#include "dbmodel/CInterface.h"

#include <cstring>

#include "dbmodel/UsrInterface.h"
#include "dbmodel/UsrVariable.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringHelpers.h"

CInterface::CInterface(const char* text) { setName(text); }

// Each variable is duplicated and its group pointer set to this copy, so the two groups own
// separate variables. A null source leaves a default group.
CInterface::CInterface(const CInterface* source)
{
    if (!source)
        return;
    std::memcpy(name, source->name, sizeof name);
    useCount = source->useCount;
    fillDefaults = source->fillDefaults;
    std::memcpy(summary, source->summary, sizeof summary);
    for (int i = 0; i < source->variables.count; ++i) {
        auto* copy = new UsrVariable;
        source->variables.items[i]->copyTo(copy);
        adoptVariable(copy);
    }
}

CInterface::~CInterface()
{
    variables.clear(1);
    values.clearEntries();
}

void CInterface::setName(const char* text) { usrCopyField(name, sizeof name, text); }

// The match is case-sensitive and the first hit wins. Adoption does not check names, so of two
// variables with the same name the later one is not reachable here.
UsrVariable* CInterface::findVariable(const char* wanted) const
{
    if (!wanted)
        return nullptr;
    for (int i = 0; i < variables.count; ++i)
        if (std::strcmp(variables.items[i]->name, wanted) == 0)
            return variables.items[i];
    return nullptr;
}

UsrVariable* CInterface::variableAt(int index) const
{
    return index >= 0 && index < variables.count ? variables.items[index] : nullptr;
}

void CInterface::addVariable(UsrVariable* variable)
{
    if (!variable)
        return;
    // The list deletes its variables: one held already is not stored twice.
    if (!variables.contains(variable))
        variables.add(variable);
    variable->group = this;
}

// Takes ownership in either outcome: when the list refuses the variable it is deleted, so after a
// 0 the caller must not touch the pointer.
int CInterface::adoptVariable(UsrVariable* variable)
{
    variable->group = this;
    if (variables.add(variable))
        return 1;
    delete variable;
    return 0;
}

// A variable that exists is returned unchanged and valueText is ignored; the text only fills a
// newly made one.
UsrVariable* CInterface::setVariable(const char* wanted, const char* valueText)
{
    if (UsrVariable* known = findVariable(wanted))
        return known;
    auto* variable = new UsrVariable(wanted, valueText);
    return adoptVariable(variable) ? variable : nullptr;
}

const char* CInterface::getValue(const char* wanted)
{
    const UsrVariable* v = findVariable(wanted);
    return v ? v->effective() : "";
}

const char* CInterface::getValueById(int wanted) const
{
    for (int i = 0; i < variables.count; ++i)
        if (variables.items[i]->id == wanted)
            return variables.items[i]->effective();
    return "";
}

// An unknown name gives -1, which is also true in a plain condition, so callers must tell it apart
// from a match. Null text compares as empty.
int CInterface::compareValue(const char* wanted, const char* text) const
{
    const UsrVariable* v = findVariable(wanted);
    if (!v)
        return -1;
    return strEqual(v->effective(), text ? text : "");
}

int CInterface::setDefault(const char* wanted, const char* text)
{
    UsrVariable* v = findVariable(wanted);
    return v ? v->setDefault(text) : 0;
}

// An unknown name gives -1 here, but 0 from setDefault.
int CInterface::setValue(const char* wanted, const char* text)
{
    UsrVariable* v = findVariable(wanted);
    return v ? v->setValue(text) : -1;
}

const char* CInterface::getLabel(const char* wanted) const
{
    const UsrVariable* v = findVariable(wanted);
    return v ? v->label : "";
}

int CInterface::setFlag1(const char* wanted, int byte)
{
    UsrVariable* v = findVariable(wanted);
    if (!v)
        return -1;
    v->flag1 = static_cast<int16_t>(byte);
    return 1;
}

int CInterface::setFlag2(const char* wanted, int byte)
{
    UsrVariable* v = findVariable(wanted);
    if (!v)
        return -1;
    v->flag2 = static_cast<int16_t>(byte);
    return 1;
}

UsrInterface* CInterface::findNested(const char* wanted) const
{
    const UsrVariable* v = findVariable(wanted);
    return v ? v->nested : nullptr;
}

// Only variables present by name in both groups are merged; those found only in the other group
// are not added.
void CInterface::merge(const CInterface* other)
{
    if (!other)
        return;
    for (int i = 0; i < other->variables.count; ++i)
        if (UsrVariable* mine = findVariable(other->variables.items[i]->name))
            mine->mergeVariable(other->variables.items[i]);
}

// Variables not marked for the summary, or with empty effective text, are skipped. With texts a
// and b, the first pass writes "[a" (n is 2), the second appends ", b" (n is 5), and the bracket
// makes "[a, b]". Without such texts the summary is empty. The returned pointer is the group's own
// field, which the next call rewrites.
const char* CInterface::summarize()
{
    // Built in full first, then cut to the field.
    char built[512];
    size_t n = 0;
    built[0] = '\0';
    for (int i = 0; i < variables.count; ++i) {
        const UsrVariable* v = variables.items[i];
        const char* text = v->effective();
        if (!v->inSummary || !*text)
            continue;
        n += static_cast<size_t>(snprintf(built + n, sizeof built - n, n ? ", %s" : "[%s", text));
        // snprintf returns the length it wanted, which can exceed the buffer. Capping n at 510
        // keeps the last two bytes for the closing bracket and the terminator.
        if (n >= sizeof built - 2) {
            n = sizeof built - 2;
            break;
        }
    }
    if (n)
        snprintf(built + n, sizeof built - n, "]");
    usrCopyField(summary, sizeof summary, built);
    return summary;
}

const char* CInterface::qualifiedName() const { return strCat(owner ? owner->qualifiedPrefix() : "", name); }

void CInterface::fillPosition(const uint8_t* state)
{
    for (int i = 0; i < variables.count; ++i)
        variables.items[i]->fillPosition(state);
}

void CInterface::keepValues()
{
    for (int i = 0; i < variables.count; ++i)
        variables.items[i]->keepValue();
}

void CInterface::restoreValues()
{
    for (int i = 0; i < variables.count; ++i)
        variables.items[i]->restoreValue();
}

void CInterface::clearValues()
{
    for (int i = 0; i < variables.count; ++i)
        variables.items[i]->clearValue();
}

void CInterface::clearUse()
{
    useCount = 0;
    for (int i = 0; i < variables.count; ++i)
        variables.items[i]->clearUse();
}

void CInterface::fillLabels()
{
    for (int i = 0; i < variables.count; ++i)
        variables.items[i]->fillLabel();
}

namespace {
void readGroupName(char* field, size_t size, FILE* file, int version)
{
    const char* text = dbReadToken(file);
    // The limit is inclusive: version 550 is converted, 551 keeps the name as read.
    if (version <= 550 && strSameNoCase(text, "FlightManage"))
        text = "FlightManager";
    usrCopyField(field, size, text);
}
}  // namespace

void CInterface::read(FILE* file, int version, int depth)
{
    // The name comes first in the file, and the conversions below test it.
    readGroupName(name, sizeof name, file, version);
    int count = 0;
    if (dbScan(file, "%d\n", &count) != 1)
        count = 0;
    for (int i = 0; i < count && !feof(file); ++i) {
        auto* v = new UsrVariable;
        v->group = this;
        v->read(file, version, depth);
        // Before version 545, an agl variable with a default loses its stored value, and one
        // without a default is set to true.
        if (version < 545 && std::strcmp(v->name, "agl") == 0 && strSameNoCase(name, "LinearCtrl")) {
            if (v->defaultValue[0])
                v->value[0] = '\0';
            else
                v->setValue("true");
        }
        if (version < 575 && std::strcmp(v->name, "clamped") == 0 && strBegins("LandDyn", name, 1))
            v->setName("grounded");
        // Comes last because a refused variable is deleted here.
        adoptVariable(v);
    }
    useCount = 0;
}

void CInterface::write(FILE* file)
{
    dbWriteToken(file, name);
    // Worked out again from the name at every write, so a setting copied from another group does
    // not last past it.
    fillDefaults = (strSameNoCase(name, "LinearDyn") || strSameNoCase(name, "LinearCtrl")) ? 0 : 1;
    fprintf(file, "%d\n", variables.count);
    for (int i = 0; i < variables.count; ++i)
        variables.items[i]->write(file);
}
