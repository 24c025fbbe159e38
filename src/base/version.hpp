// The programs' version, and when they were built.
#pragma once

namespace base {

extern const char kVersion[];
extern const char kBuildDate[];
extern const char kBuildTime[];

}  // namespace base
