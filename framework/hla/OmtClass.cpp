#include "hla/OmtClass.h"

#include <cstring>

#include "foundation/DbTextCodec.h"
#include "foundation/StringSearch.h"
#include "hla/HlaFileText.h"

namespace {

template <class T>
T* findNamed(std::vector<T>& list, const char* name)
{
    for (T& m : list)
        if (std::strcmp(m.name, name ? name : "") == 0)
            return &m;
    return nullptr;
}

template <class T>
int parentDepth(const T* rec)
{
    int n = 0;
    for (const T* at = rec; at->parentRec && at->parentRec != at; at = at->parentRec) {
        ++n;
        if (n > 100000)  // a loop of several records
            break;
    }
    return n;
}

int readHeadLine(FILE* file, int32_t& number, int32_t& publish, int32_t& subscribe, int32_t& number2)
{
    return fscanf(file, "%d\t%d\t%d\t%d\n", &number, &publish, &subscribe, &number2) == 4;
}

}  // namespace

void OmtClass::setFlags(int value)
{
    flags = value;
    for (OmtRep* r : refs)
        r->setFlags(value);
    if (parentRec && parentRec != this)
        parentRec->setFlags(value);
}

OmtAttribute* OmtClass::findAttribute(const char* name_) { return findNamed(attributes, name_); }
int OmtClass::sortAttributes() { return omtSortByName(attributes); }
int OmtClass::depth() const { return parentDepth(this); }

void OmtClass::writeKind(FILE* file)
{
    fprintf(file, "%d\t%d\t%d\t%d\n", number, publish, subscribe, number2);
    hlaWriteText(file, semantics);
    fprintf(file, "%d\n", static_cast<int>(attributes.size()));
    for (const OmtAttribute& a : attributes) {
        for (const char* t : {a.name, a.datatype, a.cardinality, a.units, a.resolution, a.accuracy, a.accuracyCondition,
                              a.updateType, a.updateCondition, a.note})
            dbWriteToken(file, t);
        fprintf(file, "%d\t%d\t%d\t%d\n", a.divest, a.acquire, a.publish, a.subscribe);
        dbWriteToken(file, a.note2);
        hlaWriteText(file, a.semantics);
        dbWriteToken(file, a.transport);
        dbWriteToken(file, a.order);
        dbWriteToken(file, a.dimensions);
    }
}

void OmtClass::readKind(FILE* file, int version)
{
    if (!readHeadLine(file, number, publish, subscribe, number2))
        return;
    semantics = hlaReadText(file);
    int count = 0;
    if (fscanf(file, "%d\n", &count) != 1)
        return;
    for (int i = 0; i < count && !feof(file) && !ferror(file); ++i) {
        OmtAttribute a;
        hlaReadToken(file, a.name);
        hlaReadToken(file, a.datatype);
        hlaReadToken(file, a.cardinality);
        hlaReadToken(file, a.units);
        hlaReadToken(file, a.resolution);
        hlaReadToken(file, a.accuracy);
        hlaReadToken(file, a.accuracyCondition);
        hlaReadToken(file, a.updateType);
        hlaReadToken(file, a.updateCondition);
        hlaReadToken(file, a.note);
        if (fscanf(file, "%d\t%d\t%d\t%d\n", &a.divest, &a.acquire, &a.publish, &a.subscribe) != 4)
            break;
        hlaReadToken(file, a.note2);
        a.semantics = hlaReadText(file);
        if (version >= 116) {
            hlaReadToken(file, a.transport);
            hlaReadToken(file, a.order);
            hlaReadToken(file, a.dimensions);
        }
        attributes.push_back(std::move(a));
    }
}

void OmtClass::clearKind()
{
    semantics.clear();
    attributes.clear();
    refs.clear();
}

void OmtInteraction::setFlags(int value)
{
    flags = value;
    for (OmtRep* r : refs)
        r->setFlags(value);
    if (parentRec && parentRec != this)
        parentRec->setFlags(value);
}

OmtParameter* OmtInteraction::findParameter(const char* name_) { return findNamed(parameters, name_); }
int OmtInteraction::sortParameters() { return omtSortByName(parameters); }
int OmtInteraction::depth() const { return parentDepth(this); }

void OmtInteraction::writeKind(FILE* file)
{
    fprintf(file, "%d\t%d\t%d\t%d\n", number, publish, subscribe, number2);
    hlaWriteText(file, semantics);
    dbWriteToken(file, transport);
    dbWriteToken(file, order);
    dbWriteToken(file, dimensions);
    fprintf(file, "%d\n", static_cast<int>(parameters.size()));
    for (const OmtParameter& p : parameters) {
        dbWriteToken(file, p.name);
        dbWriteToken(file, p.datatype);
        dbWriteToken(file, p.note);
        hlaWriteText(file, p.semantics);
    }
}

void OmtInteraction::readKind(FILE* file, int version)
{
    if (!readHeadLine(file, number, publish, subscribe, number2))
        return;
    semantics = hlaReadText(file);
    if (version >= 116) {
        hlaReadToken(file, transport);
        hlaReadToken(file, order);
        hlaReadToken(file, dimensions);
    }
    int count = 0;
    if (fscanf(file, "%d\n", &count) != 1)
        return;
    for (int i = 0; i < count && !feof(file) && !ferror(file); ++i) {
        OmtParameter p;
        hlaReadToken(file, p.name);
        hlaReadToken(file, p.datatype);
        hlaReadToken(file, p.note);
        p.semantics = hlaReadText(file);
        parameters.push_back(std::move(p));
    }
}

void OmtInteraction::clearKind()
{
    semantics.clear();
    parameters.clear();
    refs.clear();
}

const char* sharingName(int publish, int subscribe)
{
    if (publish)
        return subscribe ? "PublishSubscribe" : "Publish";
    return subscribe ? "Subscribe" : "Neither";
}

const char* ownershipName(const OmtAttribute& a)
{
    if (a.divest)
        return a.acquire ? "DivestAcquire" : "Divest";
    return a.acquire ? "Acquire" : "NoTransfer";
}

const char* transportName(const char* transport)
{
    if (strEqual(transport, "best_effort") || strEqual(transport, "HLAbestEffort"))
        return "HLAbestEffort";
    if (strEqual(transport, "reliable") || strEqual(transport, "HLAreliable"))
        return "HLAreliable";
    return "NA";
}

const char* orderName(const char* order)
{
    if (strEqual(order, "receive"))
        return "Receive";
    if (strEqual(order, "timestamp"))
        return "TimeStamp";
    return "NA";
}

const char* textOrNA(const char* text) { return text && *text ? text : "NA"; }
