/*
 * Translates between IDL type codes, keywords and list positions through one fixed table.
 */
#include "network/IdlType.h"

namespace {

struct IdlType {
    int code;
    const char* keyword;
};

// Row order is the position order. Codes jump from 12 to 50 and from 53 to 100, so a code is no
// index: code 50 sits at position 13.
constexpr IdlType kIdlTypes[] = {
    {0, "bool"},      {1, "octet"},   {2, "char"},        {3, "wchar"},    {4, "short"},
    {5, "ushort"},    {6, "long"},    {7, "ulong"},       {8, "longlong"}, {9, "ulonglong"},
    {10, "float"},    {11, "double"}, {12, "longdouble"}, {50, "string"},  {51, "wstring"},
    {52, "sequence"}, {53, "fixed"},  {100, "enum"},      {101, "struct"}, {102, "union"},
};
constexpr int kIdlTypeCount = static_cast<int>(sizeof kIdlTypes / sizeof kIdlTypes[0]);
static_assert(kIdlTypeCount == 20);

}  // namespace

const char* idlTypeName(int code)
{
    const int at = idlTypeIndex(code);
    return at < 0 ? "???" : kIdlTypes[at].keyword;
}

int idlTypeIndex(int code)
{
    for (int i = 0; i < kIdlTypeCount; ++i)
        if (kIdlTypes[i].code == code)
            return i;
    return -1;
}

int idlTypeCode(int position) { return position >= 0 && position < kIdlTypeCount ? kIdlTypes[position].code : -1; }
