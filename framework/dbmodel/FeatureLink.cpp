#include "dbmodel/FeatureLink.h"

#include "dbmodel/DbSection.h"

FeatureLink* featureLinkOf(DbSection* section) { return dynamic_cast<FeatureLink*>(section); }
