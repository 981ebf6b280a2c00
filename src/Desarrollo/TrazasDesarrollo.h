#pragma once
// Developer trace overlays.
// STAND-IN(subsystem 27): the overlays keep no table yet.

// Frees the overlays' cached table (at shutdown).
void LiberaTrazasDesarrollo();
