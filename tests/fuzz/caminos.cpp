// Saved path records: a selector byte (0 a search result, 1 a path, 2 a path follower, 3 a path
// tool), then the record. One that loads is saved, loaded again and saved again to the same bytes.
// Selector 4: two path tools of a mission's pool, loaded one after the other from the same bytes,
// as a saved game restores them into their slots (a slot claimed twice is refused). Selectors 8
// and 9: a facade path tool, and two of the facade pool, the same way.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Juego/GestorVentanas/CaminoSectores.h"
#include "Juego/Navegacion/FachadaPathTool.h"
#include "Juego/Peaton/PathFollower.h"
#include "Juego/Peaton/PathToolBuscador.h"
#include "Juego/UtilesCompor/Path.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

template <class T>
void IdaYVuelta(const uint8_t* data, size_t size) {
  StreamBytes s;
  s.datos.assign(data, data + size);
  T a;
  if (a.grabacarga(false, &s) != 0) return;
  StreamBytes otra;
  if (a.grabacarga(true, &otra) != 0) __builtin_trap();
  T b;
  if (b.grabacarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  b.grabacarga(true, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
}

void DosEnPool(const uint8_t* data, size_t size) {
  if (PM_InitPathToolPool(CAPACIDAD_POOL_PATHTOOLS)) return;
  PathToolBuscador* a = nullptr;
  PathToolBuscador* b = nullptr;
  if (PM_CreatePathTool(&a) == 0 && PM_CreatePathTool(&b) == 0) {
    StreamBytes s;
    s.datos.assign(data, data + size);
    if (a->grabacarga(false, &s) == 0) b->grabacarga(false, &s);
    // Every slot still holds one tool and each tool knows its slot.
    for (int32_t i = 0; i < PM_GetPathToolCount(); ++i)
      if (PM_GetPathTool(i)->m_iSlot != i) __builtin_trap();
  }
  PM_DestroyPathTool(&b);
  PM_DestroyPathTool(&a);
  PM_ReleasePathToolPool();
}

void DosEnPoolFachadas(const uint8_t* data, size_t size) {
  if (FPT_InitPool(CAPACIDAD_POOL_FACHADAPATHTOOLS)) return;
  FachadaPathTool* a = nullptr;
  FachadaPathTool* b = nullptr;
  if (FPT_Create(&a) == 0 && FPT_Create(&b) == 0) {
    StreamBytes s;
    s.datos.assign(data, data + size);
    if (a->grabacarga(false, &s) == 0) b->grabacarga(false, &s);
    for (int32_t i = 0; i < FPT_Count(); ++i)
      if (FPT_Get(i)->m_iSlot != i) __builtin_trap();
  }
  FPT_Destroy(&b);
  FPT_Destroy(&a);
  FPT_ReleasePool();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)iniciado;
  if (size < 1) return 0;
  if (data[0] == 4) {
    DosEnPool(data + 1, size - 1);
    return 0;
  }
  if (data[0] == 8) {
    IdaYVuelta<FachadaPathTool>(data + 1, size - 1);
    return 0;
  }
  if (data[0] == 9) {
    DosEnPoolFachadas(data + 1, size - 1);
    return 0;
  }
  switch (data[0] & 3) {
    case 0:
      IdaYVuelta<CCaminoSectores>(data + 1, size - 1);
      break;
    case 1:
      IdaYVuelta<CPath>(data + 1, size - 1);
      break;
    case 2:
      IdaYVuelta<PathFollower>(data + 1, size - 1);
      break;
    default:
      IdaYVuelta<PathToolBuscador>(data + 1, size - 1);
      break;
  }
  return 0;
}
