// One header, named by the build, compiled with a layer's include path: the
// layer checks in CMakeLists.txt expect it to be found or not.
#include QUELMAR_PROBE_HEADER
