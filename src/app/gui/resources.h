#pragma once

// Registers the embedded pictures and sounds (they sit in a static library) once; cheap to call again.
void InitResources();
