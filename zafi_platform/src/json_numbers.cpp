#include "zafi_platform/src/json_numbers.h"

#include <cmath>
#include <vector>

namespace zafi {

bool allNumbersFinite(const json::value& v)
{
    // Walks with a stack of its own: values built in the process may nest to any depth.
    std::vector<const json::value*> todo{&v};
    while (!todo.empty()) {
        const json::value* next = todo.back();
        todo.pop_back();
        if (const double* d = next->if_double()) {
            if (!std::isfinite(*d))
                return false;
        } else if (const json::array* a = next->if_array()) {
            for (const json::value& item : *a)
                todo.push_back(&item);
        } else if (const json::object* o = next->if_object()) {
            for (const auto& member : *o)
                todo.push_back(&member.value());
        }
    }
    return true;
}

} // namespace zafi
