#pragma once
// Moves and edits of the code blocks of network definitions.
#include <string>

#include "dbmodel/CodeBlock.h"

// Hands the text of an old file's snippet to the block that holds it now; the snippet
// is left empty.
void moveCodeText(CodeBlock& dest, CodeBlock& snippet);
// Every occurrence of from in the block's text becomes to, exactly as written.
void replaceInBlock(CodeBlock& block, const std::string& from, const std::string& to);
