#pragma once
// The model classes of the database: the motion model with its linear dynamics, the
// state model with its exporter and platform status, the DIS model with its
// EntityState, and three models without parts, each a row of the database's model
// table.
#include "common/DbModel.h"

inline constexpr int kDynamicModel = 2176;
inline constexpr int kOthersModel = 2188;
inline constexpr int kSensorsModel = 2193;
inline constexpr int kStateModel = 2199;
inline constexpr int kWeaponsModel = 2202;
inline constexpr int kDisModel = 2292;
inline constexpr int kLinearDynClass = 2182;
inline constexpr int kExportClass = 2200;
inline constexpr int kPtfStatusClass = 2201;
inline constexpr int kEntityStateClass = 2389;

// The model class table of the database.
const ClassEntry* modelClasses();
// The model of a class code, null for any other.
Ov_Model* newModel(int classId);
// 2389 an EntityState, 2201 a PtfStatus at its defaults; null for any other.
Ov_DataModel* newDataModel(int classId);
