/*
 * Keeps a variable's texts in fixed buffers, cut to fit, and owns its optional parts on the heap:
 * the nested interface, two extra texts and the kept value. Operations on values, use marks and
 * files handle the variable first and then go on into the nested interface, which brings them to
 * its own variables. read and write must stay in step, since the flags that one writes tell the
 * other which parts follow.
 */
#include "dbmodel/UsrVariable.h"

#include <cstdlib>
#include <cstring>

#include "dbmodel/CInterface.h"
#include "dbmodel/RuntimeFileMode.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"
#include "foundation/StringHelpers.h"
#include "foundation/StringSearch.h"

void usrCopyField(char* field, size_t size, const char* text)
{
    if (!size)
        return;
    // The copy may use all size - 1 characters, so the last byte is set here in any case. An
    // 80-byte name keeps 79 characters.
    strCopyN(field, text, static_cast<int>(size - 1));
    field[size - 1] = '\0';
}

namespace {
// Blanks and tabs off the front, at most 127 characters, then blanks and tabs off the end
// of what is kept: a cut that falls on blanks leaves none at the end, which the file's
// reader would trim again and so lose on the next load.
void trimmedInto(char* field, const char* text)
{
    if (!text)
        text = "";
    while (*text == ' ' || *text == '\t')
        ++text;
    // Leading blanks are already gone and do not use up the 127 characters. With the terminator,
    // field needs 128 bytes.
    size_t n = strnlen(text, static_cast<size_t>(kUsrTextMax));
    while (n && (text[n - 1] == ' ' || text[n - 1] == '\t'))
        --n;
    std::memcpy(field, text, n);
    field[n] = '\0';
}

constexpr int kMaxNesting = 32;
}  // namespace

UsrVariable::UsrVariable() = default;

UsrVariable::UsrVariable(const char* name_, const char* value_)
{
    setName(name_);
    setLabel(name_);
    setValue(value_);
}

UsrVariable::~UsrVariable()
{
    // clear does not touch kept, which therefore outlasts a read; it is freed only here, in copyTo
    // and in restoreValue.
    clear();
    std::free(kept);
}

void UsrVariable::clear()
{
    delete nested;
    nested = nullptr;
    std::free(extra1);
    extra1 = nullptr;
    std::free(extra2);
    extra2 = nullptr;
}

void UsrVariable::setName(const char* text) { usrCopyField(name, sizeof name, text); }
void UsrVariable::setLabel(const char* text) { usrCopyField(label, sizeof label, text); }

void UsrVariable::copyTo(UsrVariable* dest) const
{
    if (!dest || dest == this)
        return;
    dest->clear();
    dest->type = type;
    dest->inSummary = inSummary;
    dest->useCount = useCount;
    dest->flag1 = flag1;
    dest->flag2 = flag2;
    std::memcpy(dest->name, name, sizeof name);
    std::memcpy(dest->typeName, typeName, sizeof typeName);
    std::memcpy(dest->description, description, sizeof description);
    std::memcpy(dest->identifier, identifier, sizeof identifier);
    std::memcpy(dest->label, label, sizeof label);
    std::memcpy(dest->value, value, sizeof value);
    std::memcpy(dest->defaultValue, defaultValue, sizeof defaultValue);
    std::memcpy(dest->unit, unit, sizeof unit);
    // The copy names the same group as the source; a caller that puts it into another group must
    // set this.
    dest->group = group;
    dest->id = -1;
    dest->extra1 = extra1 ? strDup(extra1) : nullptr;
    dest->extra2 = extra2 ? strDup(extra2) : nullptr;
    std::free(dest->kept);
    dest->kept = nullptr;
    if (kept) {
        dest->kept = static_cast<char*>(std::calloc(1, 128));
        if (dest->kept)
            std::memcpy(dest->kept, kept, 128);
    }
    // clone copies ownerVariable as it is, naming the source's holder. It has to be turned to
    // dest, or qualifiedPrefix and isOwnedBy would climb through the wrong variable.
    if (nested) {
        dest->nested = nested->clone();
        dest->nested->ownerVariable = dest;
    }
}

int UsrVariable::setValue(const char* text)
{
    char trimmed[128];
    trimmedInto(trimmed, text);
    // Compared after trimming, so setting " 12 " over "12" answers 0. The local copy also lets
    // text point into value itself.
    if (std::strcmp(trimmed, value) == 0)
        return 0;
    std::memcpy(value, trimmed, sizeof value);
    return 1;
}

int UsrVariable::setDefault(const char* text)
{
    trimmedInto(defaultValue, text);
    return 1;
}

void UsrVariable::setExtra1(const char* text)
{
    // text must not point into the current extra1, which is gone before the copy is made.
    std::free(extra1);
    extra1 = text ? strDup(text) : nullptr;
}

void UsrVariable::setExtra2(const char* text)
{
    if (!text) {
        std::free(extra2);
        extra2 = nullptr;
        return;
    }
    if (extra2 && strEqual(extra2, text))
        return;
    std::free(extra2);
    extra2 = strDup(text);
}

void UsrVariable::mergeVariable(const UsrVariable* other)
{
    if (!other || std::strcmp(name, other->name) != 0)
        return;
    // An empty value overwrites too; type, default and extra texts stay as they are.
    setValue(other->value);
    if (!nested || !other->nested)
        return;
    for (int g = 0; g < other->nested->groups.count; ++g) {
        const CInterface* theirs = other->nested->groups.items[g];
        CInterface* mine = nested->getGroup(theirs->name);
        if (!mine || !theirs->name[0])
            continue;
        for (int v = 0; v < theirs->variables.count; ++v)
            if (UsrVariable* namesake = mine->findVariable(theirs->variables.items[v]->name))
                namesake->mergeVariable(theirs->variables.items[v]);
    }
}

void UsrVariable::fillPosition(const uint8_t* state)
{
    if (state && type >= 3 && type <= 7) {
        double v = 0.0;
        switch (type) {
        case 3:
        case 4: {
            double d;
            // memcpy is used because the fields need not be aligned for a double. The furthest
            // read is that of type 5, bytes 76 to 79.
            std::memcpy(&d, state + (type == 3 ? 60 : 68), 8);
            v = d;
            break;
        }
        default: {
            float f;
            std::memcpy(&f, state + (type == 5 ? 76 : type == 6 ? 32 : 40), 4);
            v = f;
            break;
        }
        }
        // "%f" without trailing zeros or point, at double precision (a latitude needs it).
        char text[64];
        snprintf(text, sizeof text, "%f", v);
        size_t n = std::strlen(text);
        // "12.500000" becomes "12.5" and "100.000000" becomes "100". The test for a point keeps
        // text without one, such as "inf", from being cut.
        if (std::strchr(text, '.')) {
            while (n && text[n - 1] == '0')
                text[--n] = '\0';
            if (n && text[n - 1] == '.')
                text[--n] = '\0';
        }
        setValue(text);
    }
    if (nested)
        nested->fillPositionValues(state);
}

void UsrVariable::keepValue()
{
    // There is room for one value: a second call without a restore in between overwrites the
    // first.
    if (!kept)
        kept = static_cast<char*>(std::calloc(1, 128));
    if (kept)
        std::memcpy(kept, value, 128);
    if (nested)
        nested->keepValues();
}

void UsrVariable::restoreValue()
{
    if (kept) {
        setValue(kept);
        // Freeing the buffer ends the round: another restore without a new keepValue leaves value
        // alone.
        std::free(kept);
        kept = nullptr;
    }
    if (nested)
        nested->restoreValues();
}

void UsrVariable::clearValue()
{
    value[0] = '\0';
    if (nested)
        nested->clearValues(0);
}

void UsrVariable::clearUse()
{
    useCount = 0;
    if (nested)
        nested->clearUse();
}

void UsrVariable::fillLabel()
{
    if (!label[0])
        usrCopyField(label, sizeof label, name);
}

int UsrVariable::isPointer() const { return type == 19 || strLastChar(typeName) == '*' ? 1 : 0; }

const char* UsrVariable::qualifiedName() const { return strCat3(group ? group->qualifiedName() : "", "::", name); }

const char* UsrVariable::nestedSummary() const
{
    if (!nested)
        return effective();
    if (!nested->groups.count)
        return "";
    return nested->groups.items[0]->summarize();
}

const char* UsrVariable::describe() const
{
    const char* parts[4] = {typeName, identifier, defaultValue, unit};
    // The fixed text of the format takes 16 characters and the terminator one, so 32 extra leaves
    // room to spare.
    size_t n = 32;
    for (const char* p : parts)
        n += std::strlen(p);
    char* out = strGetNew(static_cast<int>(n));
    snprintf(out, n, "default= %s %s {%s} [%s]", typeName, identifier, defaultValue, unit);
    return out;
}

const char* UsrVariable::describeShort() const
{
    const size_t n = std::strlen(description) + std::strlen(defaultValue) + 16;
    char* out = strGetNew(static_cast<int>(n));
    snprintf(out, n, "%s default= %s", description, defaultValue);
    return out;
}

int UsrVariable::hasNestedNamed(const char* text) const
{
    return nested && text && std::strcmp(nested->name, text) == 0 ? 1 : 0;
}

CInterface* UsrVariable::firstNestedGroup() const
{
    return nested && nested->groups.count ? nested->groups.items[0] : nullptr;
}

void UsrVariable::markUsed()
{
    // Counts at three levels and leaves the interface's lastUsed pointing here; interfaces further
    // out are not told.
    ++useCount;
    if (!group)
        return;
    ++group->useCount;
    if (group->owner) {
        ++group->owner->useCount;
        group->owner->lastUsed = this;
    }
}

const char* UsrVariable::extractTag(const char* pattern, const char* text)
{
    if (!pattern || !text)
        return strGetCopy("");
    const char* at = std::strstr(text, pattern);
    if (!at)
        return strGetCopy("");
    // With pattern "[unit=" and text "a [unit=kt] b" the answer is "kt"; without a closing bracket
    // it runs to the end of the text.
    at += std::strlen(pattern);
    const char* end = std::strchr(at, ']');
    return strGetCopyN(at, static_cast<int>(end ? end - at : static_cast<long>(std::strlen(at))));
}

int UsrVariable::containsTag(const char* pattern, const char* text)
{
    return pattern && text && std::strstr(text, pattern) ? 1 : 0;
}

void UsrVariable::writeValue(FILE* file) const { dbWriteToken(file, value); }

// File form ---------------------------------------------------------------

void UsrVariable::read(FILE* file, int version, int depth)
{
    clear();
    setName(dbReadToken(file));
    value[0] = '\0';
    setValue(dbReadToken(file));
    if (version > 113)
        setDefault(dbReadToken(file));
    if (version > 56) {
        type = 0;
        int hasNested = 0, hasExtra1 = 0, hasExtra2 = 0;
        // The flags line grew with the version: one number up to 119, two from 120, three from 535
        // and four from 542. When it cannot be read in full the flags drop to 0, so no nested
        // interface or extra text is taken from what follows.
        if (version < 120) {
            if (dbScan(file, "%d\n", &hasNested) != 1)
                hasNested = 0;
        } else if (version < 535) {
            if (dbScan(file, "%d\t%d\n", &type, &hasNested) != 2)
                hasNested = 0;
        } else if (version < 542) {
            if (dbScan(file, "%d\t%d\t%d\n", &type, &hasNested, &hasExtra1) != 3)
                hasNested = hasExtra1 = 0;
        } else if (dbScan(file, "%d\t%d\t%d\t%d\n", &type, &hasNested, &hasExtra1, &hasExtra2) != 4) {
            hasNested = hasExtra1 = hasExtra2 = 0;
        }
        // A file nesting without end would exhaust the stack: deeper levels are not read.
        if (hasNested && depth < kMaxNesting) {
            nested = new UsrInterface(nullptr, "");
            nested->ownerVariable = this;
            nested->load(file, version, depth + 1);
        }
        if (hasExtra1)
            setExtra1(dbReadToken(file));
        if (hasExtra2)
            setExtra2(dbReadToken(file));
    }
    // Value "10" with default "10" becomes empty, and effective() still gives "10".
    if (version < 546 && value[0] && defaultValue[0] && strSameNoCase(value, defaultValue))
        value[0] = '\0';
    if (version <= 546 && strSameNoCase(value, "Adaptative"))
        setValue("Adaptive");
}

void UsrVariable::write(FILE* file) const
{
    dbWriteToken(file, name);
    const char* outValue = value;
    const char* outDefault = defaultValue;
    // Only the two output pointers change, not the variable. With an empty value, default "5" and
    // fillDefaults 1, the file gets "5" as the value. A nested interface blanks the default that
    // is written, but not the one used to fill the value.
    if (runtimeFileMode()) {
        if (nested)
            outDefault = "";
        if (!value[0] && group && group->fillDefaults == 1)
            outValue = defaultValue;
    }
    dbWriteToken(file, outValue);
    dbWriteToken(file, outDefault);
    // The four-number form that read expects from version 542 on; the parts below must follow in
    // the order read takes them.
    fprintf(file, "%d\t%d\t%d\t%d\n", type, nested ? 1 : 0, extra1 ? 1 : 0, extra2 ? 1 : 0);
    if (nested)
        nested->save(file);
    if (extra1)
        dbWriteToken(file, extra1);
    if (extra2)
        dbWriteToken(file, extra2);
}
