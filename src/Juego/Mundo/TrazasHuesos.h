#pragma once
// The bone traces of a frame, a developer aid: while 3D models are posed for drawing, the joints
// and bones placed are recorded here (at most 500 per frame) for the viewer's trace overlay. The
// world empties the list at the start of every drawing pass. Main thread only.
#include <cstdint>

struct TTrazaHueso {
  float a[3];
  float b[3];
  int32_t iTipo;  // 1: a joint at a; else a bone from a to b
  int32_t iEscenario;
};

constexpr int32_t MAX_TRAZAS_HUESOS = 500;

// Frees a previous block and allocates one for 500 records. 0, or 1 without memory.
int32_t IniciaTrazasHuesos();
void LiberaTrazasHuesos();
void VaciaTrazasHuesos();
// 0 when stored, 1 when the list is full (or has no block).
int32_t MeteTrazaHueso(const TTrazaHueso& traza);
int32_t GetNumTrazasHuesos();
// Null when the index is not below the count.
const TTrazaHueso* GetTrazaHueso(int32_t i);
