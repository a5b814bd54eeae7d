// SPDX-License-Identifier: MIT
#include "Glide.h"

#include <cmath>

namespace synth {

// Lays the breakpoints out as matching lists of times and Hertz, which At reads by remembering the
// segment it last used.
Glide::Glide(const Breakpoints& points, double noteHz, double fallbackHz) {
    if (points.Empty()) {
        times_ = {0};
        values_ = {fallbackHz};
        return;
    }
    double time = 0;
    for (std::size_t i = 0; i < points.values.size(); ++i) {
        times_.push_back(time);
        values_.push_back(points.values[i].Resolve(noteHz));
        if (i < points.spans.size()) time += points.spans[i];
    }
}

double Glide::At(double t) {
    // A step back in time restarts the search from the first segment.
    if (segment_ > 0 && t < times_[segment_]) segment_ = 0;
    while (segment_ + 1 < times_.size() && t >= times_[segment_ + 1]) ++segment_;
    if (segment_ + 1 == times_.size()) return values_.back();
    const double x = (t - times_[segment_]) / (times_[segment_ + 1] - times_[segment_]);
    // Interpolates by ratio, so pitch moves evenly: halfway from 100 to 400 Hz is 200.
    return values_[segment_] * std::pow(values_[segment_ + 1] / values_[segment_], x);
}

}  // namespace synth
