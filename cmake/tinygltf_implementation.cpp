// tinygltf's implementation, for builds without Debian's libtinygltf.so. Images are decoded by
// the stb implementations of stb_implementation.c.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
