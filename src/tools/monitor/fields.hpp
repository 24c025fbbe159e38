// What the monitor tells of one track, field by field. A field may be shorter than its column; the rest stays blank.
#pragma once

#include <string>
#include <vector>

namespace tools::monitor {

// A stretch of plain text in one foreground colour.
struct Span {
    std::string text;
    int color;
};
using Field = std::vector<Span>;

// A track with the colours of its line: bright while its event has an effect, dim while it is muted.
struct TrackLine {
    explicit TrackLine(int track);

    int track;
    int text;
    int carrier;
    int modulator;
};

Field track_number(const TrackLine& line);
Field panning(const TrackLine& line);
Field volume_slide_type(const TrackLine& line);
Field volume_lock(const TrackLine& line);
Field peak_lock(const TrackLine& line);

Field instrument_name(const TrackLine& line);
Field instrument_number(const TrackLine& line);
Field note(const TrackLine& line);
Field first_effect(const TrackLine& line);
Field second_effect(const TrackLine& line);

Field frequency(const TrackLine& line);
Field connection_and_carrier(const TrackLine& line);
Field modulator(const TrackLine& line);
Field carrier_level(const TrackLine& line);
Field modulator_level(const TrackLine& line);

Field fmreg_macro(const TrackLine& line);
Field arpeggio_macro(const TrackLine& line);
Field vibrato_macro(const TrackLine& line);

}  // namespace tools::monitor
