#pragma once
// Helpers shared by the windows of this folder.
#include <cstdint>
#include <vector>

class CMsb;
class CSeccionPerfil;
class GEContextoGrafico;
struct TRect;
class GEFuente;
class GEGrafico;
class GEPaleta;

namespace ventanas {

// Times a drawing step under the profiler root of that name (made at its first use).
class MedidaPerfil {
 public:
  explicit MedidaPerfil(const char* szSeccion);
  ~MedidaPerfil();
  MedidaPerfil(const MedidaPerfil&) = delete;
  MedidaPerfil& operator=(const MedidaPerfil&) = delete;

 private:
  CSeccionPerfil* m_pSeccion = nullptr;
};

// The mini-map's dot painters this processor runs, the chosen one first, "portable" last; every
// one gives the same pixels. Choosing one by name is for the tests that compare them.
std::vector<const char*> VariantesPuntosMapa();
bool EligeVariantePuntosMapa(const char* szNombre);

// The palette of a graphic gets one row per brightness factor (the same on every channel),
// computed once and kept as computed. Nothing without a graphic or a palette.
void FilasBrillo(const GEGrafico* pGrafico, const float* afFactores, uint32_t uNum);

// The program font "DATA\FONTS\Font_<n>.fnm" (14, 8 or 6), or null.
const GEFuente* Fuente(int32_t iTamano);

// A required text key: copied into the buffer, or, when absent, the default copied and its
// absence logged as "WAR: No Encontrado Tag", the caller's message (when given) and "ERR: No
// Encontrado Tag". False when absent.
bool LeeTextoRequerido(const CMsb* pNodo, const char* szKey, char* szBuffer, int32_t iTam, const char* szDef,
                       const char* szMensaje);

// sub becomes the part of padre under r (coordinates relative to padre), clipped to it as the
// context itself clips, for any r: what lies outside gives an empty context. False when empty.
bool SubContexto(GEContextoGrafico& sub, const GEContextoGrafico& padre, const TRect& r);

// a + b saturated to the 32-bit range.
inline int32_t SumaSatura(int64_t a, int64_t b) {
  const int64_t s = a + b;
  return s < INT32_MIN ? INT32_MIN : s > INT32_MAX ? INT32_MAX : int32_t(s);
}

// Draw mode 1 (copy) and 3 (50 % blend) of the drawing context.
inline constexpr uint32_t MODO_COPIA = 1;
inline constexpr uint32_t MODO_MEZCLA = 3;

}  // namespace ventanas
