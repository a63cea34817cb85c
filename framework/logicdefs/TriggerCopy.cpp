/*
 * Copies triggers with a names list of their own and fills their time and code texts.
 */
#include "logicdefs/TriggerCopy.h"

#include <cstdlib>
#include <cstring>

#include "foundation/StringCopy.h"

void copyTrigger(TriggerRep* dest, const TriggerRep& source, void* link)
{
    // A copy onto itself would free the condition and then duplicate the freed text.
    if (!dest || dest == &source)
        return;
    TriggerRep::assign(dest, &source);
    free(dest->condition);
    dest->condition = source.condition ? strDup(source.condition) : nullptr;
    dest->code1.copyTextAndName(source.code1);
    dest->code2.copyTextAndName(source.code2);
    dest->link = link;
}

void setTriggerTime(char (&field)[10], const char* text)
{
    size_t n = 0;
    // At most 9 characters fit before the terminator; "1 30" becomes "1_30".
    for (const char* p = text; p && *p && n < sizeof field - 1; ++p)
        field[n++] = *p == ' ' ? '_' : *p;
    field[n] = '\0';
    if (n == 0)
        strcpy(field, "00:00:00");
}

void moveSnippetToTrigger(CodeBlock* snippet, TriggerRep* trigger)
{
    // Without code in the snippet the trigger keeps its own.
    if (!snippet || !trigger || !snippet->text || !*snippet->text)
        return;
    trigger->code1.releaseText();
    trigger->code1.text = strDup(snippet->text);
    trigger->code1.borrowed = 0;
    snippet->releaseText();
}
