#pragma once
// The model classes of the database: the motion models, the LAN proxy and the
// trajectory follower, the state model with its exporter and platform status, and two
// models without parts, each a row of the database's model table.
#include "common/DbModel.h"

inline constexpr int kDynamicModel = 46;
inline constexpr int kOthersModel = 55;
inline constexpr int kSensorsModel = 59;
inline constexpr int kStateModel = 64;
inline constexpr int kWeaponsModel = 67;
inline constexpr int kLinearDyn = 50;
inline constexpr int kWingDyn = 53;
inline constexpr int kLanProxy = 241;
inline constexpr int kMotionFollow = 242;
inline constexpr int kExport = 65;
inline constexpr int kPtfStatus = 66;

const ClassEntry* modelClasses();
Ov_Model* newModel(int classId);
// 66 gives a platform status reset to its defaults; any other code null.
Ov_DataModel* newDataModel(int classId);
