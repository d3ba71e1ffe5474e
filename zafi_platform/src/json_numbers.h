#pragma once
// Numbers that JSON text can carry. A double out of range ("1e400") parses as an infinity (and
// "0e400" as NaN), which serializes as Infinity or NaN: not JSON. Values that leave the process
// as text must pass allNumbersFinite().
#include "zafi_platform/src/json.h"

namespace zafi {

// Whether every number in the value is finite.
[[nodiscard]] bool allNumbersFinite(const json::value& v);

} // namespace zafi
