// The two commands behind every load and save key. While `quick_file_command` is set they use the last path.
#pragma once

#include <string_view>

namespace tools {

// What the file selector offers to each window.
inline constexpr std::string_view kModuleMasks =
    "*.q9m$*.q9t$*.amd$*.cff$*.dfm$*.fmk$*.hsc$*.mtk$*.rad$*.s3m$*.sat$*.sa2$*.xms$";
inline constexpr std::string_view kModuleAndPatternMasks =
    "*.q9m$*.q9t$*.q9p$*.amd$*.cff$*.dfm$*.fmk$*.hsc$*.mtk$*.rad$*.s3m$*.sat$*.sa2$*.xms$";
inline constexpr std::string_view kPatternMasks = "*.q9p$";
inline constexpr std::string_view kInstrumentMasks =
    "*.q9i$*.q9f$*.q9b$*.q9w$*.bnk$*.cif$*.fib$*.fin$*.ibk$*.ins$*.sbi$*.sgi$";
inline constexpr std::string_view kMacroBankMasks = "*.q9w$";

// Whether one of our own banks may replace all the song's instruments.
enum class WholeBank { refused, allowed };

// Asks for a file, loads it by its extension and brings the editors into line with it.
void FILE_open(std::string_view masks, WholeBank whole_bank = WholeBank::refused);

// Asks for a name and saves in the format with that extension, such as "q9m".
void FILE_save(std::string_view extension);

}  // namespace tools
