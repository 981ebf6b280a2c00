#pragma once
// Developer trace overlays.

// Frees the overlays' cached table (at shutdown).
void LiberaTrazasDesarrollo();
