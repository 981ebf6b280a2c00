// The handling-point descriptor's kind and angle (key PUNTOMANEJO).
#include <cstring>

#include "Base/Msb/Msb.h"
#include "Juego/Unidades/Componentes.h"

namespace {

constexpr const char* kTiposManejo[] = {"SOLIDO_SIMPLE", "SOLIDO_SIMPLE_ASEGURA_LLEGADA",
                                  "SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO", "APROXIMACION_A_PELO", "APROXIMACION",
                                  "ZODIAC", "PRECONFIGURADO", "PRECONFIGURADO_HABITACULO", "ASCENSOR",
                                  "ESCALA_DESENROLLABLE", "VENTANA"};

}  // namespace

void CPuntoManejo::Lee(const CMsb* pNodo) {
  m_iTipo = 0;
  m_aAngulo = 0;
  if (!pNodo) return;
  char sz[64];
  pNodo->GetStringDef("TIPO", sz, sizeof sz, "");
  for (int32_t i = 0; i < int32_t(std::size(kTiposManejo)); ++i)
    if (std::strcmp(sz, kTiposManejo[i]) == 0) m_iTipo = i + 1;
  if (const CMsb* p = pNodo->GetTagged("ANGULO")) {
    int32_t a = 0;
    p->ToAngulo(a);
    m_aAngulo = uint32_t(a);
  }
}
