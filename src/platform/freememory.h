#pragma once
// Control over the memory that the C library keeps after the program has freed it. No-ops where
// the C library offers no such control.

// From now on, large blocks (pictures, buffers of a few hundred kilobytes or more) go back to the
// system as soon as they are freed, instead of being kept for later allocations: a window that
// drew a screen-sized picture once does not keep its memory for the rest of the run.
void ReturnLargeBlocksWhenFreed();

// Hands back what has been freed so far. Worth calling once after a burst of short-lived
// allocations, such as the start-up's.
void ReturnFreedMemory();
