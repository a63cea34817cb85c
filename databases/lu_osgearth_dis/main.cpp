// The runtime's program shell; the scenario database's generated classes, its hooks and
// the controller's run join it with the rest of the generated code.
#include <cstdio>

int main()
{
    std::fprintf(stderr, "lu_osgearth_dis: the scenario database's classes are not built into this program yet\n");
    return 1;
}
