#pragma once
// The developers' test loop ("PruebasDolmat"): it replaces the application manager's run and
// draw. "PruebasResk" chooses the scene test, "PruebasTirv" a loop that does nothing and
// "PruebasSonido" the sound test; without them the default test runs. Every picture test passes
// a full day in 480 frames through the day/night palette. Main thread only.
class GEContextoGrafico;

// One frame of the loop, drawn into the frame's context. True while the loop goes on.
bool FramePruebas(GEContextoGrafico& ctx);
// Releases what the tests made (at shutdown).
void FinPruebas();
