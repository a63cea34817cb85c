#include "Net.h"

#include <memory>

#include "DisMgr.h"

namespace {

const PointEntry kNoPoints[] = {{0, 0, 0, "", "", 0, 0}};

}  // namespace

const PointEntry* CigiMgr::getPoints() { return kNoPoints; }

const PointEntry* ClientMgr::getPoints() { return kNoPoints; }

Ov_Network* newNetwork()
{
    auto* n = new Net;
    n->attach(std::make_unique<DisMgr>(), std::make_unique<CigiMgr>(), std::make_unique<ClientMgr>());
    return n;
}
