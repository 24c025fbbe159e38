// The reader of each foreign song format. Programs reach them through the table in songs.cpp.
#pragma once

#include "importers/songs.hpp"

namespace importers {

// These declarations differ only in name, so a table can hold the loaders as interchangeable
// function pointers. A new one needs the same signature.
ImportedSong amd_file_loader(base::ByteView file, const ImportOptions& options);
ImportedSong cff_file_loader(base::ByteView file, const ImportOptions& options);
ImportedSong dfm_file_loader(base::ByteView file, const ImportOptions& options);
ImportedSong fmk_file_loader(base::ByteView file, const ImportOptions& options);
ImportedSong hsc_file_loader(base::ByteView file, const ImportOptions& options);
ImportedSong mtk_file_loader(base::ByteView file, const ImportOptions& options);
// Accepts version 0x10 only; another version is reported as unknown_version.
ImportedSong rad_file_loader(base::ByteView file, const ImportOptions& options);
// Can return a song that is only partly read, marked by unfinished().
ImportedSong s3m_file_loader(base::ByteView file, const ImportOptions& options);
ImportedSong sat_file_loader(base::ByteView file, const ImportOptions& options);
ImportedSong sa2_file_loader(base::ByteView file, const ImportOptions& options);

}  // namespace importers
