// The search that the tables of song, instrument and bank importers share.
#pragma once

#include <cstddef>
#include <string_view>

namespace importers {

// Null if no importer has the extension.
template <class Importer, std::size_t N>
const Importer* find_by_extension(const Importer (&table)[N], std::string_view extension) {
    for (const Importer& importer : table) {
        if (importer.extension == extension) return &importer;
    }
    return nullptr;
}

}  // namespace importers
