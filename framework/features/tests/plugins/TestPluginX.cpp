// The companion of the test plug-in: its drawing entry.
extern "C" void draw(void*) {}
