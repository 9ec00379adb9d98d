#pragma once

#include <optional>
#include <vector>

#include "kit/services/Location.h"

// Turns the fixes of a tracked run into its distance and accepted positions, measuring each
// fix from the reference position: the last accepted fix of the run.
class TrackMeter {
  public:
    static constexpr double worstAccuracy = kit::LocationAccuracy::hundredMeters;
    static constexpr double shortestStep = 5.0;

    enum class Outcome { Inaccurate, TooClose, Accepted };
    struct Step {
        Outcome outcome = Outcome::Inaccurate;
        // The accepted fix took the run past a whole kilometre.
        bool crossedKilometre = false;
    };

    // A fix due north, south, east or west of the reference (one coordinate equal) is not
    // a move; with no reference every fix is.
    bool movedFromReference(const kit::Location& fix) const;
    // Short steps are dropped only once the run has its start pin. A fix taken while paused
    // moves the reference and joins the positions but adds no distance.
    Step measure(const kit::Location& fix, bool hasStartPin, bool paused = false);

    // A new run: no reference, no distance, no positions.
    void restart();

    std::optional<kit::Location> preLocation;
    double sumDistance = 0;
    std::vector<kit::Location> locationArrayM;
};
