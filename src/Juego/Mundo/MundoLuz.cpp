// The mission's light mode and footprint tone, and the lighting of world points: night missions
// are lit only by their logical spotlights.
#include <cstring>

#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Mundo.h"

namespace {

// The position in this table fixes the stored value, index plus one, so reordering the names
// changes the tone numbers. The search in LeeTonoHuellas has its bound of 4 written by hand and
// must follow the table's length.
constexpr const char* kTonosHuellas[] = {"TONO_NEGRO", "TONO_GRIS", "TONO_AZUL", "TONO_AZULADO"};
constexpr int32_t TAM_TONO_HUELLAS = 51;

}  // namespace

// Later tags override earlier ones: night, then sepia, then colorize. With NOCTURNA and
// VIRADO_SEPIA both true the mode ends as sepia, and EsNocturno returns 0. A null node leaves the
// current mode untouched.
int32_t CMundo::LeeLuzAmbiente(const CMsb* pNodo) {
  if (!pNodo) return 0;
  const CMsb* p = pNodo->GetTagged("NOCTURNA");
  m_iModoLuz = p && p->GetBool() ? MODO_LUZ_NOCHE : MODO_LUZ_NORMAL;
  if ((p = pNodo->GetTagged("VIRADO_SEPIA")) && p->GetBool()) m_iModoLuz = MODO_LUZ_SEPIA;
  // Colorize needs exactly three values; with any other count the mode chosen above stands.
  if ((p = pNodo->GetTagged("COLORIZE")) && p->GetNumIndexed() == 3) {
    m_iModoLuz = MODO_LUZ_COLORIZE;
    for (int32_t k = 0; k < 3; ++k) {
      const CMsb* pValor = p->GetIndexed(k);
      // The cast keeps the low eight bits, so 300 is stored as 44. A missing value counts as 0.
      m_byColorize[k] = static_cast<uint8_t>(pValor ? pValor->GetInt() : 0);
    }
  }
  return 0;
}

// A null node, an empty text and an unknown name all leave the tone at 0. TONO_AZUL, at index 2,
// gives 3.
int32_t CMundo::LeeTonoHuellas(const CMsb* pNodo) {
  m_iTonoHuellas = 0;
  char szTono[TAM_TONO_HUELLAS] = {};
  if (pNodo) pNodo->GetStringDef("TONO_HUELLAS", szTono, sizeof szTono, "");
  if (!szTono[0]) return 0;
  for (int32_t k = 0; k < 4; ++k)
    if (std::strcmp(szTono, kTonosHuellas[k]) == 0) {
      m_iTonoHuellas = k + 1;
      break;
    }
  return 0;
}

int32_t CMundo::EsNocturno() const { return m_iModoLuz == MODO_LUZ_NOCHE ? 1 : 0; }

// A scenario that does not exist counts as not being night, so in night mode its points are lit.
bool CMundo::EscenarioNocturno(int32_t iEscenario) {
  const IEscenario* pEscenario = GetEscenario(iEscenario);
  return pEscenario && pEscenario->m_iModoLuz == MODO_LUZ_NOCHE;
}

bool CMundo::EstaIluminado(const TVector3& vPunto, int32_t iEscenario, FocoLogico** ppFoco) {
  // Cleared before the early returns, so a true result with a null spotlight means the light comes
  // from the surroundings.
  if (ppFoco) *ppFoco = nullptr;
  if (m_iModoLuz == MODO_LUZ_SEPIA || m_iModoLuz == MODO_LUZ_COLORIZE) return false;
  if (m_iModoLuz != MODO_LUZ_NOCHE || !EscenarioNocturno(iEscenario)) return true;
  // The first spotlight in list order whose inner ellipse holds the point wins; the outer ellipse
  // does not count as lit here.
  for (auto* n = m_lFocos.Primero(); n; n = m_lFocos.Siguiente(n)) {
    FocoLogico* pFoco = n->m_Elemento;
    if (pFoco->m_iEscenario != iEscenario || !pFoco->EnElipseInterior(vPunto)) continue;
    if (ppFoco) *ppFoco = pFoco;
    return true;
  }
  return false;
}

void CMundo::GetLuz(const TVector3& vPunto, int32_t iEscenario, TLuz& luz) {
  const IEscenario* pEscenario = GetEscenario(iEscenario);
  luz.fAnguloSombra = pEscenario ? pEscenario->m_fAnguloSombra : 0.0f;
  luz.fLongitudSombra = pEscenario ? pEscenario->m_fLongitudSombra : 0.0f;
  luz.bIluminado = m_iModoLuz == MODO_LUZ_NORMAL ? 1 : 0;
  luz.pFoco = nullptr;
  // Sepia and colorize stay unlit everywhere; in night mode a scenario that is not night is lit.
  if (m_iModoLuz == MODO_LUZ_NOCHE && !EscenarioNocturno(iEscenario)) luz.bIluminado = 1;
  // Past this line both the mission and the scenario are night and bIluminado is 0, so only a
  // spotlight can light the point.
  if (!EscenarioNocturno(iEscenario) || m_iModoLuz != MODO_LUZ_NOCHE) return;
  FocoLogico* pUltimo = nullptr;
  for (auto* n = m_lFocos.Primero(); n && !luz.bIluminado; n = m_lFocos.Siguiente(n)) {
    FocoLogico* pFoco = n->m_Elemento;
    if (pFoco->m_iEscenario != iEscenario) continue;
    // The first spotlight to be kept must hold the point in its outer ellipse. From then on, later
    // ones in the scenario are tested only with the inner ellipse, and the loop ends at the first
    // that lights the point.
    if (!luz.pFoco) {
      if (!pFoco->EnElipseExterior(vPunto)) continue;
      luz.pFoco = pFoco;
    }
    pUltimo = pFoco;
    luz.bIluminado = pFoco->EnElipseInterior(vPunto) ? 1 : 0;
  }
  // If A holds the point only in its outer ellipse and a later B in its inner one, B replaces A.
  // If none lights it, A stays and still shapes the shadow.
  if (luz.bIluminado && pUltimo) luz.pFoco = pUltimo;
  if (luz.pFoco) luz.pFoco->Sombra(vPunto, luz.fAnguloSombra, luz.fLongitudSombra, !luz.bIluminado);
}
