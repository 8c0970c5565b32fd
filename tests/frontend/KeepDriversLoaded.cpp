// LeakSanitizer looks for lost memory after SDL has unloaded the GL driver and D-Bus
// libraries; what those libraries still referenced then looks lost. Keeping every library
// mapped for the whole run keeps the reports to our own code.
#include "OffscreenWindow.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HL_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(HL_LEAK_CHECKED)
#include <dlfcn.h>
#include <link.h>

#include <initializer_list>

namespace {

int Pin(dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

// The libraries a failed desktop probe loads and drops again, before any window exists.
__attribute__((constructor)) void KeepProbeLibrariesLoaded() {
    for (const char* lib : {"libEGL.so.1", "libGL.so.1", "libdbus-1.so.3"}) dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

}  // namespace

void KeepLoadedLibrariesMapped() { dl_iterate_phdr(Pin, nullptr); }

// D-Bus itself drops a buffer when SDL's desktop probe shuts its session connection down.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#else
void KeepLoadedLibrariesMapped() {}
#endif
