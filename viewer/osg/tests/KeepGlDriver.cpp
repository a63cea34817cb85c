// Mesa unloads its driver when the last display closes, before the leak check at exit:
// the driver's own caches then show as leaks of an unknown module that no suppression
// can name. Loading it once more, never to be unloaded, keeps its name for the check.

#include <dlfcn.h>

namespace {
struct KeepGlDriver {
  KeepGlDriver() { dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE); }
} keep;
}  // namespace
