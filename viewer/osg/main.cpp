/*
 * Hands the command line to osgsimMain and returns its status.
 */
#include "OsgsimMain.h"

int main(int argc, char** argv) { return osgsimMain(argc, argv); }
