#pragma once
/// \file
/// ZAFI_EXPORT marks what the SDK's shared library exports. Everything else is built with hidden
/// visibility and stays inside the library.
#if defined(__GNUC__) || defined(__clang__)
/// Exported from libZafiModule.so: the public API only.
#define ZAFI_EXPORT __attribute__((visibility("default")))
#else
#define ZAFI_EXPORT
#endif
