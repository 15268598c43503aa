#pragma once

namespace korv {

/// One sample's gene copies, and the sum of the distances over all pairs of them.
struct SampleSums {
    double size;
    double within;

    /// PiX; 0 for a single gene copy.
    double mean_difference() const { return size > 1 ? 2 * within / (size * (size - 1)) : 0.0; }
};

/// What the distances between their gene copies say about two samples.
struct PairStatistics {
    double pi_x = 0.0;
    double pi_y = 0.0;
    double pi_xy = 0.0;
    /// PiXY - (PiX + PiY) / 2
    double corrected_pi_xy = 0.0;
    /// The variance component among populations in an AMOVA of the two samples. It can be negative, like FST.
    double sigma2_a = 0.0;
    double fst = 0.0;

    /// The size of the distances, against which rounding errors are judged; never 0.
    double scale() const;
};

/// `between` is the sum of the distances over all pairs of one gene copy from each sample. Neither is empty.
PairStatistics pair_statistics(SampleSums first, SampleSums second, double between);

}  // namespace korv
