#pragma once
// The model classes of the database: the motion model with the car, helicopter, land
// and linear dynamics, the model that carries the LAN proxy, the state model with its
// exporter and platform status, and two models without parts, each a row of the
// database's model table.
#include "common/DbModel.h"

inline constexpr int kDynamicModel = 2162;
inline constexpr int kOthersModel = 2174;
inline constexpr int kSensorsModel = 2179;
inline constexpr int kStateModel = 2185;
inline constexpr int kWeaponsModel = 2188;
inline constexpr int kCarDynClass = 2164;
inline constexpr int kHeloDynClass = 2166;
inline constexpr int kLandDynClass = 2167;
inline constexpr int kLinearDynClass = 2168;
inline constexpr int kLanProxyClass = 2178;
inline constexpr int kExportClass = 2186;
inline constexpr int kPtfStatusClass = 2187;

// The model class table of the database.
const ClassEntry* modelClasses();
// The model of a class code, null for any other.
Ov_Model* newModel(int classId);
// 2187 a PtfStatus at its defaults; null for any other.
Ov_DataModel* newDataModel(int classId);
