/*
 * Lists the single logic class and creates its object by id.
 */
#include "Logic.h"

namespace {

const ClassEntry kLogics[] = {{1, kCarLogic, "Lgk"}, {0, 0, ""}};

}  // namespace

const ClassEntry* logicClasses() { return kLogics; }

Ov_Logic* newLogic(int classId) { return classId == kCarLogic ? new Lgk_Lgk : nullptr; }
