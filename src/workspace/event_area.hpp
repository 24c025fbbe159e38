// A rectangle of events in a pattern: a marked block, the target of a paste, or the reach of a tool.
#pragma once

namespace workspace {

// All four edges belong to it.
struct EventArea {
    int first_track = 1;
    int first_line = 0;
    int last_track = 1;
    int last_line = 0;

    constexpr int tracks() const { return last_track - first_track + 1; }
    constexpr int lines() const { return last_line - first_line + 1; }

    constexpr bool contains(int track, int line) const {
        return track >= first_track && track <= last_track && line >= first_line && line <= last_line;
    }

    // Without what lies beyond the song's tracks and the pattern's length, which may be all of it.
    EventArea clipped() const;

    // Calls visit(track, line) for every event, track by track.
    template <class Visit>
    void for_each(Visit&& visit) const {
        for (int track = first_track; track <= last_track; ++track) {
            for (int line = first_line; line <= last_line; ++line) visit(track, line);
        }
    }

    friend bool operator==(const EventArea&, const EventArea&) = default;
};

// All of these are clipped.
EventArea whole_pattern();
EventArea whole_track(int track);
EventArea whole_line(int line);
// From its top left corner.
EventArea area_at(int track, int line, int tracks = 1, int lines = 1);
// From any two opposite corners.
EventArea area_between(int track, int line, int other_track, int other_line);

}  // namespace workspace
