// lu_osgearth: the image generator on a globe.
#include "EarthMain.h"

int main(int argc, char** argv) { return earthMain(argc, argv); }
