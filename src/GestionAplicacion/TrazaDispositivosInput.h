#pragma once
// The input device manager's developer trace: its mode, idle frames, held mouse buttons and the
// rolling playback counter.
class GEContextoGrafico;

void DibujaTrazaDispositivosInput(GEContextoGrafico* pContexto);
