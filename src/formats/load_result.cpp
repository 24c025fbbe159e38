/*
 * Maps each load error to its fixed dialog text. The views point at string literals, so callers
 * may keep them.
 */
#include "formats/load_result.hpp"

namespace formats {

std::string_view message_of(LoadError error) {
    switch (error) {
    case LoadError::none: break;
    case LoadError::disk_error: return "ERROR READiNG DATA - DiSK ERROR?$LOADiNG STOPPED$";
    case LoadError::corrupted: return "ERROR READiNG DATA - FiLE CORRUPTED$LOADiNG STOPPED$";
    case LoadError::unknown_version: return "UNKNOWN FiLE FORMAT VERSiON$LOADiNG STOPPED$";
    case LoadError::unknown_type: return "UNKNOWN FiLE FORMAT TYPE$LOADiNG STOPPED$";
    case LoadError::crc_failed: return "CRC FAiLED - FiLE CORRUPTED$LOADiNG STOPPED$";
    case LoadError::decompression_failed: return "ERROR DECOMPRESSiNG MODULE DATA$LOADiNG STOPPED$";
    }
    // Reached by `none`, and by a value outside the enumeration, which the switch lets through
    // without a default case.
    return {};
}

}  // namespace formats
