#pragma once

// Qt's AVX2 routines that fill images, which every repaint runs, return with the upper halves of
// the processor's AVX registers still in use. Until something clears them, every SSE instruction
// the compiler made of a loop over the QV block waits on those halves, and on some processors
// such a loop then runs at a third of its speed. The loops over a million records clear them
// first: one instruction, where the processor has AVX at all.

namespace tarvel {

inline void clearUpperVectorHalves()
{
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__AVX__) &&                             \
    (defined(__GNUC__) || defined(__clang__))
    // Code built for AVX never waits on them, and has its own values in them.
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        asm volatile("vzeroupper");
#endif
}

} // namespace tarvel
