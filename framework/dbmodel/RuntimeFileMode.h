#pragma once
// Process-wide switch that is 1 only while the runtime database file is being
// written: code blocks and other writers then leave out their code text.
int runtimeFileMode();
void setRuntimeFileMode(int on);
