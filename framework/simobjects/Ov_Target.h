#pragma once
// Where an event or fact goes: a scope code and, for some scopes, a name (an entity
// for scope 6, an enclosing node's definition for scope 2).
#include <cstdint>

struct Ov_Target {
    int32_t scope = 0;
    const char* name = nullptr;  // not owned
};

// Scope codes.
inline constexpr int kScopeScenario = 0;
inline constexpr int kScopeContext = 1;
inline constexpr int kScopeNode = 2;
inline constexpr int kScopeLogic = 3;
inline constexpr int kScopeKnowledge = 4;
inline constexpr int kScopeModel = 5;
inline constexpr int kScopeEntity = 6;
inline constexpr int kScopeScenarioSelf = 7;
inline constexpr int kScopeNetwork = 8;
inline constexpr int kScopePlayer = 11;
inline constexpr int kScopeLeader = 13;
inline constexpr int kScopeMembers = 14;
inline constexpr int kScopeSprites = 20;

// 1 for the target kinds the network object takes (0, 8, 9, 10, 26, 27, 28, 30).
inline int isNetworkTargetKind(int kind)
{
    switch (kind) {
    case 0:
    case 8:
    case 9:
    case 10:
    case 26:
    case 27:
    case 28:
    case 30: return 1;
    default: return 0;
    }
}
