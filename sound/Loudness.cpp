// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Loudness.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {
struct Biquad {
    double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    // Transposed direct form II: z1 and z2 carry state from one sample to the next, so each filter
    // must see the samples in order.
    double operator()(double x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

double lufs(double power) { return -0.691 + 10 * std::log10(power); }
} // namespace

double Loudness::integratedLufs(const std::vector<std::int16_t> &samples, int rate)
{
    const double pi = std::numbers::pi;
    double k = std::tan(pi * 1681.974450955533 / rate), q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    k = std::tan(pi * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1 + k / q + k * k;
    Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};

    // One step is 100 ms: at 48000 samples per second, 4800 samples; a rate under 10 makes it 0.
    const std::size_t step = std::size_t(rate / 10);
    if (step == 0)
        return -std::numeric_limits<double>::infinity();
    // A tail shorter than a step is dropped; 10000 samples at 48000 make 2 steps, too few for a
    // block.
    std::vector<double> steps(samples.size() / step, 0.0);
    for (std::size_t i = 0; i < steps.size() * step; ++i) {
        const double y = highPass(shelf(samples[i] / 32768.0));
        steps[i / step] += y * y;
    }
    std::vector<double> blocks;
    for (std::size_t i = 0; i + 3 < steps.size(); ++i) {
        // Four steps make a 400 ms block, each starting one step after the last, so blocks overlap
        // by three quarters.
        const double power = (steps[i] + steps[i + 1] + steps[i + 2] + steps[i + 3]) / double(4 * step);
        if (power > 0 && lufs(power) > -70)
            blocks.push_back(power);
    }
    if (blocks.empty())
        return -std::numeric_limits<double>::infinity();
    double sum = 0;
    for (double b : blocks)
        sum += b;
    const double gate = lufs(sum / double(blocks.size())) - 10;
    double kept = 0;
    int n = 0;
    for (double b : blocks)
        if (lufs(b) > gate) {
            kept += b;
            ++n;
        }
    // n is never 0: the loudest block is at least the mean, whose loudness lies 10 LU above the
    // gate.
    return lufs(kept / n);
}
