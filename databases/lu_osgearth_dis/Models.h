#pragma once
// The model classes of the database: the DIS model with its EntityState data model, the
// motion models, the state model with its exporter and platform status, and three
// models without parts, each a row of the database's model table.
#include "common/DbModel.h"

inline constexpr int kDisModel = 56;
inline constexpr int kDynamicModel = 59;
inline constexpr int kOthersModel = 68;
inline constexpr int kSensorsModel = 71;
inline constexpr int kStateModel = 76;
inline constexpr int kWeaponsModel = 79;

// The model class table of the database.
const ClassEntry* modelClasses();
// The model of a class id, null for any other.
Ov_Model* newModel(int classId);
// The data model of an id from the first model class that makes one, else null.
Ov_DataModel* newDataModel(int classId);
