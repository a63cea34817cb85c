// A companion without a drawing entry.
extern "C" int notDraw() { return 0; }
