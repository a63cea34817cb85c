#include "common/QuietManagers.h"

namespace {

const PointEntry kNoPoints[] = {{0, 0, 0, "", "", 0, 0}};

}  // namespace

const PointEntry* CigiMgr::getPoints() { return kNoPoints; }
const PointEntry* ClientMgr::getPoints() { return kNoPoints; }
const PointEntry* QuietDisMgr::getPoints() { return kNoPoints; }
