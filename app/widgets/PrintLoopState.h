// Whether a print loop runs: the plate views do not paint meanwhile (the
// loop changes the program-wide offsets and scale the drawing reads). The
// print loops of the output room keep the count.
#pragma once

// True while a print loop runs.
bool PrintLoopRunning();
