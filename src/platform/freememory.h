#pragma once
// Hands the memory that the program has freed back to the system (the C library otherwise keeps
// it for later allocations). Worth calling once after a burst of short-lived allocations, such
// as the start-up's; a no-op where the C library offers no way to do it.
void ReturnFreedMemory();
