// The window in which a replacement is described.
#pragma once

#include "tools/editing/event_mask.hpp"
#include "tools/editing/scope_row.hpp"

namespace tools {

struct Replacement {
    EventMask find;
    EventMask replace;
    ScopeRow scopes;
    bool prompt = false;
};

// Whether it was confirmed. The edits stay either way.
bool edit_replacement(Replacement& replacement);

}  // namespace tools
