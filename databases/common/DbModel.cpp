#include "common/DbModel.h"

namespace {

const ClassEntry kNone[] = {{0, 0, ""}};

}  // namespace

const ClassEntry* DbModel::simulinkClasses() { return kNone; }
const ClassEntry* DbModel::glStudioClasses() { return kNone; }
