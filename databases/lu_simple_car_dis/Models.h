#pragma once
// The model classes of the database: the motion model with its linear dynamics, the
// state model with its exporter and platform status, the DIS model with its
// EntityState, and three models without parts.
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

class Dynamic_Mdl : public DbModel {
public:
    Dynamic_Mdl();
    Ov_Component* newComponent(int id) override;
};

class State_Mdl : public DbModel {
public:
    State_Mdl();
    Ov_Component* newComponent(int id) override;
    Ov_DataModel* newDataModel(int id) override;
};

class DIS_Mdl : public DbModel {
public:
    DIS_Mdl();
    Ov_DataModel* newDataModel(int id) override;
};

// Models with no parts.
class Others_Mdl : public DbModel {
public:
    Others_Mdl();
};
class Sensors_Mdl : public DbModel {
public:
    Sensors_Mdl();
};
class Weapons_Mdl : public DbModel {
public:
    Weapons_Mdl();
};

// The model class table of the database.
const ClassEntry* modelClasses();
// The model of a class code, null for any other.
Ov_Model* newModel(int classId);
// 2389 an EntityState, 2201 a PtfStatus at its defaults; null for any other.
Ov_DataModel* newDataModel(int classId);
