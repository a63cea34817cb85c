#pragma once
// The model classes of the database: the linear and fixed-wing motion models, the LAN
// proxy with its choice of coordinates, the state model with its exporter and platform
// status, and two models without parts, each a row of the database's model table.
#include "common/DbModel.h"

inline constexpr int kDynamicModel = 2163;
inline constexpr int kOthersModel = 2175;
inline constexpr int kSensorsModel = 2180;
inline constexpr int kStateModel = 2186;
inline constexpr int kWeaponsModel = 2189;
inline constexpr int kLinearDyn = 2169;
inline constexpr int kWingDyn = 2173;
inline constexpr int kLanProxy = 2179;
inline constexpr int kExport = 2187;
inline constexpr int kPtfStatus = 2188;

const ClassEntry* modelClasses();
Ov_Model* newModel(int classId);
// 2188 gives a platform status reset to its defaults; any other code null.
Ov_DataModel* newDataModel(int classId);
