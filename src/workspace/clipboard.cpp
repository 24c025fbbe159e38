/*
 * Zeroes the whole clipboard before setting its type, which zeroing wipes too.
 */
#include "workspace/clipboard.hpp"

#include "base/bytes.hpp"

namespace workspace {

tCLIPBOARD clipboard{};

void tCLIPBOARD::reset(tCOPY_OBJECT type) {
    base::zero(*this);
    object_type = type;
}

}  // namespace workspace
