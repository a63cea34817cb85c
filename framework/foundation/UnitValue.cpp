/*
 * Writes a value and its unit as one tagged line, reads such a line back, and converts the pair in
 * place through unitConvert.
 */
#include "foundation/UnitValue.h"

#include "foundation/StringHelpers.h"
#include "foundation/TagText.h"
#include "foundation/Units.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The text after key up to the next blank or '>', or null when key is absent.
bool fieldAfter(const char* text, const char* key, std::string& out)
{
    // Finds the first occurrence of key anywhere in the text; when there is none, out is left as
    // it was.
    const char* at = std::strstr(text, key);
    if (!at)
        return false;
    at += std::strlen(key);
    out.assign(at, std::strcspn(at, " >"));
    return true;
}

}  // namespace

void UnitValue::write(std::FILE* file, const char* tag, int extraIndent) const
{
    if (!file)
        return;
    std::fprintf(file, "%s<%s value=", strBlanks(tagIndent() + extraIndent), tag ? tag : "");
    // Whole numbers print as integers, as long as they fit one.
    if (value == std::trunc(value) && std::fabs(value) < 2147483647.0)
        std::fprintf(file, "%d", static_cast<int>(value));
    else
        std::fprintf(file, "%lf", value);
    std::fprintf(file, " unit=\"%s\">\n", unitName(unit));
}

int UnitValue::read(std::FILE* file, const char* tag)
{
    if (!file)
        return 0;
    // The name is held in a string of its own, so it stays valid through the tagReadAttrs call
    // wherever the pointer came from.
    std::string name = tag ? tag : tagPeekName(file);
    const char* attrs = tagReadAttrs(file, name.c_str());
    std::string field;
    if (fieldAfter(attrs, "value=", field))
        value = std::atof(field.c_str());
    // A name that unitFromName does not know sets unit to 0; a missing field keeps the old unit.
    if (fieldAfter(attrs, "unit=", field))
        unit = unitFromName(field.c_str());
    return 1;
}

bool UnitValue::convertTo(int code)
{
    // The result waits in a local until the flag is checked, and the check must come straight
    // after, because the next unitConvert clears the flag.
    const double converted = unitConvert(value, unit, code);
    if (unitError())
        return false;
    value = converted;
    unit = code;
    return true;
}
