#pragma once
// The string helpers of the framework: the scratch-string pool and the helper family
// around it. Include this header; the family is split by concept below.

#include "foundation/ScratchPool.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"
#include "foundation/StringExtract.h"
#include "foundation/StringSearch.h"
#include "foundation/StringSplit.h"
