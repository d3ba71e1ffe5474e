#pragma once
// The module's own tests and tools reach inside a ZafiModule through this header (not installed,
// not exported from the SDK's library): replacements for providers of its state, the state
// container and the navigator.
#include <memory>
#include <vector>

#include "zafi_module/src/zafi_module.h"

namespace zafi {
class Navigator;
namespace state {
class Container;
class Override;
} // namespace state

class ZafiModuleTesting {
public:
    // A module whose state uses these replacements (a fake clock, a test backend).
    static std::unique_ptr<ZafiModule> open(ZafiModule::Platform platform, std::vector<state::Override> overrides);
    static state::Container& container(const ZafiModule& module);
    static Navigator* navigator(const ZafiModule& module);
};

} // namespace zafi
