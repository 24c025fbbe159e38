// The reader of each foreign song format. Programs reach them through the table in songs.cpp.
#pragma once

#include "importers/songs.hpp"

namespace importers {

ImportedSong read_amd(base::ByteView file, const ImportOptions& options);
ImportedSong read_cff(base::ByteView file, const ImportOptions& options);
ImportedSong read_dfm(base::ByteView file, const ImportOptions& options);
ImportedSong read_fmk(base::ByteView file, const ImportOptions& options);
ImportedSong read_hsc(base::ByteView file, const ImportOptions& options);
ImportedSong read_mtk(base::ByteView file, const ImportOptions& options);
ImportedSong read_rad(base::ByteView file, const ImportOptions& options);
ImportedSong read_s3m(base::ByteView file, const ImportOptions& options);
ImportedSong read_sat(base::ByteView file, const ImportOptions& options);
ImportedSong read_sa2(base::ByteView file, const ImportOptions& options);

}  // namespace importers
