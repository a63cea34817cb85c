#pragma once
// The node classes of a logic flowchart and the parts of them the engine's passes
// reach by object type: the timer that waits on the Time Wait List and the cycle rate
// that gates the Condition and Cycle passes.
#include "engines/Ov_Action.h"
#include "engines/Ov_Choice.h"
#include "engines/Ov_Delay.h"
#include "engines/Ov_Group.h"
#include "engines/Ov_Link.h"
#include "engines/Ov_Splitter.h"
#include "engines/Ov_State.h"
#include "engines/Ov_Synchro.h"
#include "engines/Ov_Task.h"
#include "engines/Ov_Watcher.h"
#include "simobjects/Ov_Point.h"

// Null for the types without one.
Ov_Timer* nodeTimer(Ov_Base* node);
// The node as a node of a flowchart; null for points and every other object.
Ov_Node* flowNode(Ov_Base* node);
Ov_CycleRate* nodeRate(Ov_Base* node);
