// How loud a track sounds, not how high its peaks go: the integrated loudness of ITU-R BS.1770 (K-weighted mean
// square over 400 ms blocks, gated at -70 LUFS and then 10 LU under the ungated mean), in LUFS. Two tracks of
// the same figure sound equally loud, whatever their crest factors; a peak-normalised drum track sounds quieter
// than a peak-normalised flute.
#ifndef TOOLS_SOUND_LOUDNESS_HPP
#define TOOLS_SOUND_LOUDNESS_HPP

#include "Synth.hpp"

class Loudness
{
public:
    // Mono samples at parRate Hz (-1..1); -70 (the gate) for silence or anything shorter than a block.
    static double integratedLufs(const Samples& parSamples, int parRate);
    // Largest absolute sample, in dB of full scale (-inf for silence).
    static double peakDbfs(const Samples& parSamples);
    // Scaled to parTargetLufs, unless that would lift a peak above parPeakCeiling: then to the ceiling. The
    // loudness reached.
    static double scaleTo(Samples& parSamples, int parRate, double parTargetLufs, double parPeakCeiling);
};

#endif
