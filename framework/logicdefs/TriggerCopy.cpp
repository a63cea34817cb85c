#include "logicdefs/TriggerCopy.h"

#include <cstdlib>
#include <cstring>

#include "foundation/StringCopy.h"

namespace {
void duplicateCode(CodeBlock* dest, const CodeBlock& source)
{
    dest->releaseText();
    free(dest->name);
    dest->text = source.text ? strDup(source.text) : nullptr;
    dest->borrowed = 0;
    dest->name = source.name ? strDup(source.name) : nullptr;
}
}  // namespace

void copyTrigger(TriggerRep* dest, const TriggerRep& source, void* link)
{
    if (!dest || dest == &source)
        return;
    TriggerRep::assign(dest, &source);
    free(dest->condition);
    dest->condition = source.condition ? strDup(source.condition) : nullptr;
    duplicateCode(&dest->code1, source.code1);
    duplicateCode(&dest->code2, source.code2);
    dest->link = link;
}

void setTriggerTime(char (&field)[10], const char* text)
{
    size_t n = 0;
    for (const char* p = text; p && *p && n < sizeof field - 1; ++p)
        field[n++] = *p == ' ' ? '_' : *p;
    field[n] = '\0';
    if (n == 0)
        strcpy(field, "00:00:00");
}

void moveSnippetToTrigger(CodeBlock* snippet, TriggerRep* trigger)
{
    if (!snippet || !trigger || !snippet->text || !*snippet->text)
        return;
    trigger->code1.releaseText();
    trigger->code1.text = strDup(snippet->text);
    trigger->code1.borrowed = 0;
    snippet->releaseText();
}
