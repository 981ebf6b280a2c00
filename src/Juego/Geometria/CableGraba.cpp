// The cable's saved record in the world's services block: the fields the world stores (initialised
// byte, name, settings, nodes, random generator), then the hanging units and the links by name,
// resolved after the load.
#include <cmath>

#include "Base/Log.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/BloqueCampos.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr size_t kTamAjustes = 28;
constexpr size_t kTamNodo = 24;
constexpr size_t kTamRefSector = 8;
// No map is wider than its largest extent on each side: a longer cable is broken data (and would
// ask for millions of spark slots).
constexpr float kLongitudMaxima = 3.0f * CMapaSectores::EXTENSION_MAXIMA;

}  // namespace

int32_t CCable::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Libera();
  if (GrabaCargaCampo(pStream, bGraba, &m_bValido, 1) != 0) return FallaCarga();
  if (!m_bValido) return 0;
  if (GrabaCargaToken(bGraba, m_szToken, pStream) != 0 || GrabaCargaAjustes(bGraba, pStream) != 0 ||
      GrabaCargaNodos(bGraba, pStream) != 0 || m_Aleatorio.grabacarga(bGraba, pStream) != 0 ||
      (bGraba ? GrabaColgados(pStream) : CargaColgados(pStream)) != 0)
    return FallaCarga();
  return 0;
}

int32_t CCable::FallaCarga() {
  Libera();
  return 1;
}

// Settings in declared order: four flag bytes, scenario, dynamic drawing (and three bytes of
// padding), node count, length, extra sag, elasticity.
int32_t CCable::GrabaCargaAjustes(bool bGraba, CStreamGrabacarga* pStream) {
  int32_t nNodos = GetNumNodos();
  CBloqueCampos b(bGraba, kTamAjustes);
  if (!bGraba && b.Lee(pStream) != 0) return 1;
  b.U8(m_bElectrificable);
  b.U8(m_bElectrificado);
  b.U8(m_bInicioConInicio);
  b.U8(m_bFinConInicio);
  b.I32(m_iEscenario);
  b.U8(m_bPintadoDinamico);
  b.Relleno(3);
  b.I32(nNodos);
  b.F32(m_fLongitud);
  b.F32(m_fFlechaExtra);
  b.F32(m_fElasticidad);
  if (!b.Completo() || (bGraba && b.Escribe(pStream) != 0)) return 1;
  if (bGraba) return 0;
  if (nNodos < 2 || static_cast<size_t>(nNodos) > pStream->DameRestantes() / (kTamRefSector + kTamNodo)) {
    GLOG("ERR: Cable %s: %d nodos\n", m_szToken, nNodos);
    return 1;
  }
  if (!(m_fLongitud >= 0.0f && m_fLongitud <= kLongitudMaxima)) {
    GLOG("ERR: Cable %s: longitud %g\n", m_szToken, static_cast<double>(m_fLongitud));
    return 1;
  }
  m_Nodos.assign(static_cast<size_t>(nNodos), TNodo{});
  return 0;
}

// A valid cable always has its nodes: the presence word is written 1 and a 0 is refused.
int32_t CCable::GrabaCargaNodos(bool bGraba, CStreamGrabacarga* pStream) {
  int32_t bPresentes = 1;
  if (GrabaCargaCampo(pStream, bGraba, &bPresentes, 4) != 0) return 1;
  if (!bPresentes) {
    GLOG("ERR: Cable %s: sin nodos\n", m_szToken);
    return 1;
  }
  for (TNodo& n : m_Nodos) {
    if (GrabaCargaSector(bGraba, &n.pSector, pStream) != 0) return 1;
    CBloqueCampos b(bGraba, kTamNodo);
    if (!bGraba && b.Lee(pStream) != 0) return 1;
    for (float* p : {&n.x, &n.y, &n.z, &n.fAltura, &n.fLongitudTramo, &n.fDist2Inicio}) b.F32(*p);
    if (!b.Completo() || (bGraba && b.Escribe(pStream) != 0)) return 1;
  }
  return 0;
}

// The hanging units (null entries dropped first), then the six links, each by token.
int32_t CCable::GrabaColgados(CStreamGrabacarga* pStream) {
  for (size_t i = 0; i < m_Colgados.size();)
    if (!m_Colgados[i]->Get())
      m_Colgados.erase(m_Colgados.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  uint32_t n = static_cast<uint32_t>(m_Colgados.size());
  if (GrabaCargaCampo(pStream, 1, &n, 4) != 0) return 1;
  char sz[TAM_TOKEN];
  for (const auto& r : m_Colgados) {
    AsignaToken(sz, r->Get()->m_szToken);
    if (GrabaCargaToken(1, sz, pStream) != 0) return 1;
  }
  const char* enlaces[NUM_ENLACES] = {
      m_pCableInicio ? m_pCableInicio->m_szToken : "", m_pCableFin ? m_pCableFin->m_szToken : "",
      m_pVentanaInicio ? m_pVentanaInicio->m_szToken : "", m_pVentanaFinal ? m_pVentanaFinal->m_szToken : "",
      m_pPosteInicio ? m_pPosteInicio->m_szToken : "", m_pPosteFin ? m_pPosteFin->m_szToken : ""};
  for (const char* e : enlaces) {
    AsignaToken(sz, e);
    if (GrabaCargaToken(1, sz, pStream) != 0) return 1;
  }
  return 0;
}

int32_t CCable::CargaColgados(CStreamGrabacarga* pStream) {
  uint32_t n = 0;
  if (GrabaCargaCampo(pStream, 0, &n, 4) != 0) return 1;
  // Each name takes at least its 4-byte length: a count beyond the bytes left is refused.
  if (n > pStream->DameRestantes() / 4 || n + NUM_ENLACES > pStream->DameRestantes() / 4) {
    GLOG("ERR: Cable %s: %u colgados mayor que los datos que quedan\n", m_szToken, n);
    return 1;
  }
  m_Pendientes.clear();
  for (uint32_t i = 0; i < n + NUM_ENLACES; ++i) {
    char sz[TAM_TOKEN];
    if (GrabaCargaToken(0, sz, pStream) != 0) return 1;
    m_Pendientes.emplace_back(sz);
  }
  m_iNumColgadosLeidos = static_cast<int32_t>(n);
  m_Colgados.clear();
  return 0;
}
