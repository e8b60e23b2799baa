// Preloaded into the program and the Wayland test under the sanitizers:
// every library stays mapped until the process ends. Qt's EGL integration
// loads Mesa's driver, and Mesa unloads it at exit while memory it
// allocated is still held by the driver's own data. Unloaded, those blocks
// look leaked, from an unknown module that no suppression can name; mapped,
// they are reachable, and a real leak of the driver's would carry its name.
extern "C" int dlclose(void * /*handle*/) { return 0; }
