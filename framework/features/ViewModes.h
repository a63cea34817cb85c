#pragma once
// The view modes the features draw by: globe views also count as 3D views.
#include "dbmodel/GlView.h"

inline bool isGlobeView(const GlView* view) { return view && view->mode == 2; }
inline bool is3DView(const GlView* view) { return view && (view->mode == 1 || view->mode == 2); }
