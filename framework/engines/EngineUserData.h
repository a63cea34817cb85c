#pragma once
// The records an engine (a logic or a knowledge base) sends to the GUI with its user
// data: the owner entity, the owning behaviour (its kind and name, or 69 and ""), the
// block, one record per value and the end.
#include <cstdint>

class Ov_Base;
class Ov_Behavior;
class Root;

void pushUserRecord(int code, const char* text, const char* key, const char* extra);
// The entity, behaviour and block records that open a block.
void pushUserHeader(Ov_Base* entity, Ov_Behavior* behaviour, const char* block);

// The block an engine opens and closes around its values; a value while no block is
// open is dropped.
void beginUserBlock(int32_t& open, Ov_Base* entity, Ov_Behavior* behaviour, const char* block);
// A reported value travels in the key field, its variable's name in the text.
void putUserBlockValue(int32_t open, const char* value, const char* name);
void endUserBlock(int32_t& open);
// One value in a block of its own; the closing record counts the message on the channel.
void sendUserBlockValue(Ov_Base* entity, Ov_Behavior* behaviour, const char* block, const char* value,
                        const char* name);
// The user data the GUI posted on its interface ring, owned by the definition, applied
// to the engine; answers 1.
int takeGuiUserDataFor(Ov_Base& engine, Root* definition);
