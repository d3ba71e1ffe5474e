// Boost.JSON compiled into the fuzz build so that its parser is instrumented as well.
#include <boost/json/src.hpp>
