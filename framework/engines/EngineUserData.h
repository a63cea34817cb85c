#pragma once
// The records an engine (a logic or a knowledge base) sends to the GUI with its user
// data: the owner entity, the owning behaviour (its kind and name, or 69 and ""), the
// block, one record per value and the end.
class Ov_Base;
class Ov_Behavior;

void pushUserRecord(int code, const char* text, const char* key, const char* extra);
// The entity, behaviour and block records that open a block.
void pushUserHeader(Ov_Base* entity, Ov_Behavior* behaviour, const char* block);
