#pragma once
// Copies of the triggers of delays and links: every word and time, a names list and
// code blocks of the copy's own, and the copy's record as back link.
#include "dbmodel/TriggerRep.h"

void copyTrigger(TriggerRep* dest, const TriggerRep& source, void* link);

// Stores a time text of a trigger: blanks as '_', cut to the field, empty as "00:00:00".
void setTriggerTime(char (&field)[10], const char* text);
// Moves the code of an old file's third snippet into the trigger's first code block.
void moveSnippetToTrigger(CodeBlock* snippet, TriggerRep* trigger);
