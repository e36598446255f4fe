#pragma once
// The keys of the on-screen keyboard are numbered 0 to 62; the window and the in-program Swiss
// keyboard share the numbering.

constexpr int KeyCount = 63;  // key numbers 0 to 62
constexpr int KeyCapsLock = 55;
