#include "hla/OmtRep.h"

#include <cctype>
#include <cstring>
#include <string>

#include "dbmodel/SimOutLog.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Identifiers.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringEdit.h"
#include "hla/HlaFileText.h"

namespace {

const char* orEmpty(const char* text) { return text ? text : ""; }

// The text after its leading white space: what a scan's "\n" before its line leaves.
const char* afterLeadingSpace(const char* text)
{
    while (*text && std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    return text;
}

// The record's own name taken as its object-model name, held as its line reads back: the
// name, a token, may hold line ends, which would split the line, and leading blanks, which
// the read before the line swallows.
void setNameAsLine(char* field, std::size_t capacity, const char* text)
{
    std::string line;
    for (const char* p = afterLeadingSpace(orEmpty(text)); *p; ++p)
        if (*p != '\r' && *p != '\n')
            line += *p;
    hlaSetField(field, capacity, line.c_str());
}

}  // namespace

OmtRep::OmtRep(int32_t kind_, int x, int y, const char* text) : BaseObj(kOmtItemKind, "OmtRep"), typeKind(kind_)
{
    hlaSet(standard, "false");
    box.x = static_cast<int16_t>(x);
    box.y = static_cast<int16_t>(y);
    box.width = kBoxWidth;
    box.height = kBoxHeight;
    setHlaName(text);
}

OmtRep::OmtRep(const OmtRep& other)
    : BaseObj(kOmtItemKind, other.name), typeKind(other.typeKind), box(other.box), level(other.level), mark(other.mark),
      errorFlag(other.errorFlag)
{
    const_cast<OmtRep&>(other).copyTo(this);
    id = -1;
    std::memcpy(hlaName, other.hlaName, sizeof hlaName);
    std::memcpy(note, other.note, sizeof note);
    std::memcpy(standard, other.standard, sizeof standard);
}

void OmtRep::setHlaName(const char* text)
{
    if (!text || std::strcmp(text, hlaName) == 0)
        return;
    hlaSet(hlaName, makeIdentifier(text, nullptr));
}

int OmtRep::rename(const char* text, int)
{
    setHlaName(text);
    return 1;
}

const char* OmtRep::getError() { return errorFlag ? hlaName : nullptr; }

std::string OmtRep::prefixedMemberName(const char* member) const
{
    const char* m = orEmpty(member);
    std::string low = standard;
    for (char& c : low)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char* start = m;
    while (*start == ' ' || *start == '\t')
        ++start;
    if (low != "true" || std::strncmp(start, "HLA", 3) == 0)
        return m;
    std::string out = "HLA";
    out += m;
    if (out.size() > 3)
        out[3] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[3])));
    return out;
}

void OmtRep::write(FILE* file)
{
    BaseObj::write(file);
    // The scan before this line swallows its leading blanks, and a line of blanks alone
    // whole: the name goes out without them, and none as the marker.
    const char* start = afterLeadingSpace(hlaName);
    fprintf(file, "%s\n", *start ? start : "==OmtRep==");
    dbWriteToken(file, standard);
    dbWriteToken(file, note);
    fprintf(file, "%d\t%d\t%d\t%d\n", box.x, box.y, box.width, box.height);
    writeKind(file);
}

void OmtRep::read(FILE* file, int version)
{
    clearKind();
    BaseObj::read(file, version);
    if (version > 205) {
        hlaReadLine(file, hlaName, sizeof hlaName);
        // Files without the colour line before it keep the name's leading blanks, which
        // are never written: they go now, so the name reads the same from the first read.
        const char* start = afterLeadingSpace(hlaName);
        std::memmove(hlaName, start, std::strlen(start) + 1);
        if (!hlaName[0] || std::strcmp(hlaName, "==OmtRep==") == 0)
            setNameAsLine(hlaName, sizeof hlaName, name);
    } else {
        setNameAsLine(hlaName, sizeof hlaName, name);
    }
    hlaReadToken(file, standard);
    if (!standard[0])
        hlaSet(standard, "false");
    hlaReadToken(file, note);
    if (fscanf(file, "%hd\t%hd\t%hd\t%hd\n", &box.x, &box.y, &box.width, &box.height) != 4)
        return;
    readKind(file, version);
}

void OmtBasic::raiseLevel(int n)
{
    if (n > level)
        level = static_cast<int16_t>(n);
}

void OmtBasic::setBasic(const char* name_, int bits, const char* interp, const char* endian_, const char* enc)
{
    setHlaName(name_);
    size = bits;
    interpretation = orEmpty(interp);
    hlaSet(endian, endian_);
    encoding = orEmpty(enc);
}

void OmtBasic::writeKind(FILE* file)
{
    fprintf(file, "%d\n", size);
    dbWriteToken(file, endian);
    hlaWriteText(file, interpretation);
    hlaWriteText(file, encoding);
}

void OmtBasic::readKind(FILE* file, int)
{
    if (fscanf(file, "%d\n", &size) != 1)
        return;
    hlaReadToken(file, endian);
    interpretation = hlaReadText(file);
    encoding = hlaReadText(file);
}

void OmtBasic::clearKind()
{
    interpretation.clear();
    encoding.clear();
}

void OmtSimple::setFlags(int value)
{
    flags = value;
    if (representationRec)
        representationRec->setFlags(value);
}

void OmtSimple::setSimple(const char* name_, const char* repr, const char* units_, const char* res, const char* acc,
                          const char* sem)
{
    setHlaName(name_);
    hlaSet(representation, repr);
    hlaSet(units, units_);
    hlaSet(resolution, res);
    hlaSet(accuracy, acc);
    semantics = orEmpty(sem);
}

void OmtSimple::writeKind(FILE* file)
{
    dbWriteToken(file, representation);
    dbWriteToken(file, units);
    dbWriteToken(file, remark);
    dbWriteToken(file, resolution);
    dbWriteToken(file, accuracy);
    hlaWriteText(file, semantics);
}

void OmtSimple::readKind(FILE* file, int)
{
    hlaReadToken(file, representation);
    hlaReadToken(file, units);
    hlaReadToken(file, remark);
    hlaReadToken(file, resolution);
    hlaReadToken(file, accuracy);
    semantics = hlaReadText(file);
}

void OmtArray::setFlags(int value)
{
    flags = value;
    for (OmtRep* r : refs)
        r->setFlags(value);
}

void OmtArray::setArray(const char* name_, const char* elem, const char* card, const char* enc, const char* sem)
{
    setHlaName(name_);
    hlaSet(elementType, elem);
    hlaSet(cardinality, card);
    hlaSet(encoding, enc);
    semantics = orEmpty(sem);
}

void OmtArray::writeKind(FILE* file)
{
    dbWriteToken(file, elementType);
    dbWriteToken(file, cardinality);
    dbWriteToken(file, encoding);
    hlaWriteText(file, semantics);
}

void OmtArray::readKind(FILE* file, int)
{
    hlaReadToken(file, elementType);
    hlaReadToken(file, cardinality);
    hlaReadToken(file, encoding);
    semantics = hlaReadText(file);
}

void OmtEnum::raiseLevel(int n)
{
    if (n > level)
        level = static_cast<int16_t>(n);
}

const char* OmtEnum::getError()
{
    for (std::size_t i = 0; i < enumerators.size(); ++i)
        for (std::size_t j = 0; j < enumerators.size(); ++j) {
            if (i == j)
                continue;
            if (std::strcmp(enumerators[i].name, enumerators[j].name) == 0)
                return strCat3(hlaName, "\nDuplicate Enumerator:\n", enumerators[i].name);
            if (enumerators[i].value == enumerators[j].value)
                return strCat3(hlaName, "\nDuplicate Value: ", fmtInt(enumerators[i].value));
        }
    return nullptr;
}

void OmtEnum::setEnum(const char* name_, const char* repr, const char* sem)
{
    setHlaName(name_);
    hlaSet(representation, repr);
    semantics = orEmpty(sem);
}

void OmtEnum::addEnumerator(const char* name_, int value)
{
    OmtEnumerator e;
    hlaSet(e.name, name_);
    e.value = value;
    enumerators.push_back(e);
}

OmtEnumerator* OmtEnum::findEnumerator(const char* name_)
{
    for (OmtEnumerator& e : enumerators)
        if (std::strcmp(e.name, orEmpty(name_)) == 0)
            return &e;
    return nullptr;
}

int OmtEnum::sortEnumerators(int mode)
{
    if (mode == 0)
        return omtSortByName(enumerators);
    if (mode == 1) {
        bool moved = true;
        while (moved) {
            moved = false;
            for (std::size_t i = 1; i < enumerators.size(); ++i)
                if (enumerators[i - 1].value > enumerators[i].value) {
                    std::swap(enumerators[i - 1], enumerators[i]);
                    moved = true;
                }
        }
    }
    return static_cast<int>(enumerators.size()) - 1;
}

const char* OmtEnum::valueTypeName() const
{
    switch (size) {
    case 8: return "octet";
    case 16: return "short";
    case 32: return name;
    case 64: return "long";
    default: return "int";
    }
}

void OmtEnum::writeKind(FILE* file)
{
    dbWriteToken(file, representation);
    hlaWriteText(file, semantics);
    fprintf(file, "%d\t%d\t%d\n", size, enumMode, static_cast<int>(enumerators.size()));
    for (const OmtEnumerator& e : enumerators) {
        dbWriteToken(file, e.name);
        fprintf(file, "%d\n", e.value);
    }
}

void OmtEnum::readKind(FILE* file, int version)
{
    if (version >= 119) {
        hlaReadToken(file, representation);
        semantics = hlaReadText(file);
    }
    int count = 0;
    int ok = 0;
    if (version >= 273)
        ok = fscanf(file, "%d\t%d\t%d\n", &size, &enumMode, &count) == 3;
    else if (version >= 229)
        ok = fscanf(file, "%d\t%d\n", &enumMode, &count) == 2;
    else
        ok = fscanf(file, "%d\n", &count) == 1;
    // Each enumerator takes at least a token and a number: the count never sizes a buffer.
    for (int i = 0; ok && i < count && !feof(file) && !ferror(file); ++i) {
        OmtEnumerator e;
        hlaReadToken(file, e.name);
        if (fscanf(file, "%d\n", &e.value) != 1)
            break;
        enumerators.push_back(e);
    }
    if (version <= 683 && size != 32) {
        if (FILE* log = simOutLog())
            fprintf(log, "OmtEnum %s: fixed the size from %d to %d\n", hlaName, size, 32);
        size = 32;
    }
}

void OmtEnum::clearKind()
{
    semantics.clear();
    enumerators.clear();
}

void OmtField::write(FILE* file) const
{
    for (const char* t : {name, datatype, cardinality, units, resolution, accuracy, accuracyCondition, note})
        dbWriteToken(file, t);
    hlaWriteText(file, semantics);
}

void OmtField::read(FILE* file, int withSemantics)
{
    hlaReadToken(file, name);
    hlaReadToken(file, datatype);
    hlaReadToken(file, cardinality);
    hlaReadToken(file, units);
    hlaReadToken(file, resolution);
    hlaReadToken(file, accuracy);
    hlaReadToken(file, accuracyCondition);
    hlaReadToken(file, note);
    semantics = withSemantics ? hlaReadText(file) : std::string();
}

void OmtComplex::setFlags(int value)
{
    flags = value;
    for (OmtRep* r : refs)
        r->setFlags(value);
}

OmtField* OmtComplex::findField(const char* name_)
{
    for (OmtField& f : fields)
        if (std::strcmp(f.name, orEmpty(name_)) == 0)
            return &f;
    return nullptr;
}

int OmtComplex::sortFields() { return omtSortByName(fields); }

void OmtComplex::writeKind(FILE* file)
{
    hlaWriteText(file, semantics);
    dbWriteToken(file, encoding);
    fprintf(file, "%d\n", static_cast<int>(fields.size()));
    for (const OmtField& f : fields)
        f.write(file);
}

void OmtComplex::readKind(FILE* file, int version)
{
    semantics = hlaReadText(file);
    if (version >= 212)
        hlaReadToken(file, encoding);
    int count = 0;
    if (fscanf(file, "%d\n", &count) != 1)
        return;
    for (int i = 0; i < count && !feof(file) && !ferror(file); ++i) {
        OmtField f;
        f.read(file, version >= 119);
        fields.push_back(std::move(f));
    }
}

void OmtComplex::clearKind()
{
    semantics.clear();
    fields.clear();
    refs.clear();
}

void OmtVariant::writeKind(FILE* file)
{
    OmtComplex::writeKind(file);
    discriminant.write(file);
}

void OmtVariant::readKind(FILE* file, int version)
{
    OmtComplex::readKind(file, version);
    discriminant.read(file, 1);
}

void OmtVariant::clearKind()
{
    OmtComplex::clearKind();
    discriminant = OmtField();
}
