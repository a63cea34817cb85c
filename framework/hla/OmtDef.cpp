#include "hla/OmtDef.h"

#include <cctype>
#include <cstring>

#include "dbmodel/Root.h"
#include "dbmodel/RuntimeFileMode.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringSearch.h"
#include "hla/HlaFileText.h"

namespace {

void sortByHlaName(std::vector<OmtRep*>& list)
{
    bool moved = true;
    while (moved) {
        moved = false;
        for (std::size_t i = 1; i < list.size(); ++i)
            if (std::strcmp(list[i - 1]->hlaName, list[i]->hlaName) > 0) {
                std::swap(list[i - 1], list[i]);
                moved = true;
            }
    }
}

}  // namespace

OmtRep* OmtDef::makeRecord(int typeKind)
{
    switch (typeKind) {
    case kOmtBasic: return new OmtBasic(0, 0, "");
    case kOmtSimple: return new OmtSimple(0, 0, "");
    case kOmtEnum: return new OmtEnum(0, 0, "");
    case kOmtComplex: return new OmtComplex(0, 0, "");
    case kOmtVariant: return new OmtVariant(0, 0, "");
    case kOmtArray: return new OmtArray(0, 0, "");
    case kOmtClass: return new OmtClass(0, 0, "");
    case kOmtInteraction: return new OmtInteraction(0, 0, "");
    default: return nullptr;
    }
}

void OmtDef::write(FILE* file) const
{
    dbWriteToken(file, name);
    fprintf(file, "%d\n", option);
    if (runtimeFileMode()) {
        fprintf(file, "%d\n", 0);
    } else {
        fprintf(file, "%d\n", static_cast<int>(records.size()));
        for (OmtRep* r : records) {
            fprintf(file, "%d\n", r->typeKind);
            r->write(file);
        }
    }
    for (const char* t : {modelName, modelType, modelVersion, modificationDate})
        dbWriteToken(file, t);
    for (const std::string* t : {&purpose, &applicationDomain})
        hlaWriteText(file, *t);
    for (const char* t : {sponsor, pocName, pocOrganization, pocTelephone, pocEmail})
        dbWriteToken(file, t);
    hlaWriteText(file, references);
    dbWriteToken(file, moiExtra1);
    dbWriteToken(file, moiExtra2);
}

int OmtDef::read(FILE* file, int version, const Root* owner)
{
    clear();
    hlaReadToken(file, name);
    if (version >= 211 && fscanf(file, "%d\n", &option) != 1)
        return 0;
    int count = 0;
    if (fscanf(file, "%d\n", &count) != 1)
        return 0;
    const char* ownerName = owner ? owner->name : "object model";
    for (int i = 0; i < count; ++i) {
        int typeKind = 0;
        if (fscanf(file, "%d\n", &typeKind) != 1) {
            hlaReport("%s: the object model ends after %d of %d records\n", ownerName, i, count);
            return 0;
        }
        OmtRep* record = makeRecord(typeKind);
        if (!record) {
            hlaReport("%s: object-model record of unknown kind %d\n", ownerName, typeKind);
            return 0;
        }
        const long before = ftell(file);
        record->read(file, version);
        if (ftell(file) == before || ferror(file)) {
            delete record;
            hlaReport("%s: object-model record %d does not read\n", ownerName, i + 1);
            return 0;
        }
        if (keepRecords)
            records.push_back(record);
        else
            delete record;
    }
    if (version < 118)
        return 1;
    hlaReadToken(file, modelName);
    hlaReadToken(file, modelType);
    hlaReadToken(file, modelVersion);
    hlaReadToken(file, modificationDate);
    purpose = hlaReadText(file);
    applicationDomain = hlaReadText(file);
    hlaReadToken(file, sponsor);
    hlaReadToken(file, pocName);
    hlaReadToken(file, pocOrganization);
    hlaReadToken(file, pocTelephone);
    hlaReadToken(file, pocEmail);
    references = hlaReadText(file);
    moiExtra1[0] = '\0';
    moiExtra2[0] = '\0';
    if (version >= 209)
        hlaReadToken(file, moiExtra1);
    if (version >= 222)
        hlaReadToken(file, moiExtra2);
    return ferror(file) ? 0 : 1;
}

OmtRep* OmtDef::find(const char* wanted, const char* description) const
{
    for (OmtRep* r : records) {
        const char* d = r->description ? r->description : "";
        if (std::strcmp(r->hlaName, wanted ? wanted : "") == 0 && std::strcmp(d, description ? description : "") == 0)
            return r;
    }
    return nullptr;
}

Root* OmtDef::insert(Root* record)
{
    if (record && record->id == -1)
        record->assignId();
    return record;
}

void OmtDef::remove(OmtRep* record)
{
    for (std::size_t i = 0; record && i < records.size(); ++i)
        if (records[i] == record) {
            removeAt(static_cast<int>(i));
            return;
        }
}

void OmtDef::removeAt(int index)
{
    if (index < 0 || index >= static_cast<int>(records.size()))
        return;
    delete records[static_cast<std::size_t>(index)];
    records.erase(records.begin() + index);
}

int OmtDef::rename(const char* oldName, const char* newName)
{
    if (find(newName, nullptr))
        return 0;
    if (OmtRep* r = find(oldName, nullptr))
        r->rename(newName, 0);
    return 1;
}

void OmtDef::clear()
{
    for (OmtRep* r : records)
        delete r;
    records.clear();
}

void OmtDef::resetIdentification()
{
    modelName[0] = '\0';
    hlaSet(modelType, "FOM");
    moiExtra2[0] = '\0';
    hlaSet(modelVersion, "1.0");
    modificationDate[0] = '\0';
    purpose.clear();
    applicationDomain.clear();
    for (char* t : {sponsor, pocName, pocOrganization, pocTelephone, pocEmail})
        t[0] = '\0';
    references.clear();
}

void OmtDef::removeKind(int typeKind)
{
    for (std::size_t i = records.size(); i-- > 0;)
        if (typeKind == kAnyKind || records[i]->typeKind == typeKind)
            removeAt(static_cast<int>(i));
    if (typeKind == kAnyKind || typeKind == 4)
        resetIdentification();
}

std::vector<OmtRep*> OmtDef::getList(int typeKind, int sorted) const
{
    std::vector<OmtRep*> out;
    for (OmtRep* r : records)
        if (r->typeKind == typeKind)
            out.push_back(r);
    if (sorted && out.size() >= 2)
        sortByHlaName(out);
    return out;
}

OmtRep* OmtDef::findKindName(int typeKind, const char* wanted) const
{
    for (OmtRep* r : records)
        if (r->typeKind == typeKind && std::strcmp(r->hlaName, wanted ? wanted : "") == 0)
            return r;
    return nullptr;
}

int OmtDef::typeCode(const char* datatype) const
{
    if (strEqual(datatype, "NA") || strEqual(datatype, "N/A"))
        return -2;
    for (int k : {kOmtBasic, kOmtSimple, kOmtEnum, kOmtArray, kOmtVariant, kOmtComplex})
        if (findKindName(k, datatype))
            return k + 1;
    const char* s = datatype ? datatype : "";
    while (*s == ' ' || *s == '\t')
        ++s;
    return std::strncmp(s, "HLA", 3) == 0 ? -1 : 0;
}

int OmtDef::countKind(int typeKind) const
{
    int n = 0;
    for (OmtRep* r : records)
        n += r->typeKind == typeKind;
    return n;
}

int OmtDef::countChildren(const OmtRep* record) const
{
    int n = 0;
    for (OmtRep* r : records)
        n += record && r->parent() == record;
    return n;
}

const char* OmtDef::firstError() const
{
    for (OmtRep* r : records)
        if (const char* e = r->getError())
            return e;
    return nullptr;
}

int OmtDef::selectNonStandard()
{
    int n = 0;
    for (OmtRep* r : records) {
        std::string low = r->standard;
        for (char& c : low)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (low != "true") {
            r->select(1);
            ++n;
        }
    }
    return n;
}

void OmtDef::clearFlags()
{
    for (OmtRep* r : records)
        r->setFlags(0);
}

void OmtDef::raiseLevelByName(const char* wanted, int n)
{
    if (OmtRep* r = find(wanted, nullptr))
        r->raiseLevel(n);
}

void OmtDef::sortByLevel(std::vector<OmtRep*>& list)
{
    for (OmtRep* r : list)
        r->level = 0;
    for (OmtRep* r : list)
        r->raiseLevel(1);
    bool moved = true;
    while (moved) {
        moved = false;
        for (std::size_t i = 1; i < list.size(); ++i)
            if (list[i - 1]->level < list[i]->level) {
                std::swap(list[i - 1], list[i]);
                moved = true;
            }
    }
}

void OmtDef::clearMarks()
{
    for (OmtRep* r : records)
        r->mark = 0;
}

void OmtDef::markWithAncestors(OmtRep* record)
{
    int steps = 0;
    for (OmtRep* at = record; at; at = at->hasParent() ? at->parent() : nullptr) {
        at->mark = 1;
        if (at->parent() == at || ++steps > static_cast<int>(records.size()) + 1)
            break;
    }
}

void OmtDef::markWithDescendants(OmtRep* record)
{
    if (!record || record->mark)
        return;  // a marked record has been walked: a parent loop stops here
    record->mark = 1;
    for (OmtRep* r : records)
        if (r->parent() == record)
            markWithDescendants(r);
}

void OmtDef::copyAllTo(OmtDef& other) const
{
    other.clear();
    for (OmtRep* r : records)
        other.records.push_back(static_cast<OmtRep*>(r->clone()));
}
