/*
 * Fixes the version macro and this unit's compile time as strings.
 */
#include "base/version.hpp"

namespace base {

const char kVersion[] = ZENKOVRA_VERSION;
const char kBuildDate[] = __DATE__;
const char kBuildTime[] = __TIME__;

}  // namespace base
