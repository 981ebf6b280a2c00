/*
 * Hands out shared animation definitions by file name, loading a file when no listed definition
 * has its name. Init reads the substitution switch and opens the sprite libraries; GetAni then
 * swaps the name if needed, searches the list without regard to case, and loads on a miss. The
 * manager owns what it returns, so the pointers hold only until Libera, which Init also calls.
 */
#include "Juego/Animacion/GestorFicherosAni.h"

#include "Base/Texto.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/ParametrosGlobales.h"

GestorFicherosAni* g_pGestorFicherosAni = nullptr;

namespace {

struct TSustitucion {
  const char* szPedido;
  const char* szCargado;
};
// With the switch on, a request for the first name is served with the second: JAPOMOCH.ANI and
// JAPOVIGIA.ANI both become ALECABO.ANI.
constexpr TSustitucion kSustituciones[] = {
    {"JAPOFUS.ANI", "ALEFUS.ANI"}, {"JAPOMOCH.ANI", "ALECABO.ANI"},  {"OFIJAPO.ANI", "ALEOFI.ANI"},
    {"JAPO.ANI", "ALEMET.ANI"},    {"JAPOVIGIA.ANI", "ALECABO.ANI"}, {"JAPOMOCHFUS.ANI", "ALEFUS.ANI"},
};

bool LeeSustitucion() {
  // The index is looked up on the first call and kept, while the value behind it is read at each
  // call.
  static const int32_t s_iIndice =
      g_pParametrosGlobales ? g_pParametrosGlobales->FindDatoPorNombre("QUE_NO_APAREZCAN_BICHOS_JAPONESES") : -1;
  if (!g_pParametrosGlobales || s_iIndice < 0 || s_iIndice >= g_pParametrosGlobales->GetCantDatos()) return false;
  const TDatoPorNombre& d = g_pParametrosGlobales->GetDato(s_iIndice);
  return d.bValor || d.iValor != 0;
}

}  // namespace

GestorFicherosAni::GestorFicherosAni() : m_lFicheros(EOrigenNodos::Heap), m_lDesbordados(EOrigenNodos::Heap) {}

GestorFicherosAni::~GestorFicherosAni() { Libera(); }

GEAnimCache* GestorFicherosAni::GetCacheAnimaciones() const {
  if (m_pCache) return m_pCache;
  return g_pMundo ? g_pMundo->m_pCacheAnimaciones : nullptr;
}

int32_t GestorFicherosAni::Init(GEAnimCache* pCache) {
  // This must come before the assignments below, since Libera clears the cache pointer and drops
  // the libraries.
  Libera();
  m_bSustituye = LeeSustitucion();
  m_pCache = pCache;
  m_pLibrerias = std::make_unique<CResourceLibrary>();
  m_pLibrerias->Init();
  m_bInicializado = true;
  return 0;
}

void GestorFicherosAni::Libera() {
  // The definitions are deleted while the sprite libraries are still open.
  for (CLista<FicheroAni*>* pLista : {&m_lFicheros, &m_lDesbordados}) {
    VaciaBorrando(*pLista);
  }
  if (m_pLibrerias) m_pLibrerias->Fin();
  m_pLibrerias.reset();
  m_pCache = nullptr;
  m_bInicializado = false;
}

FicheroAni* GestorFicherosAni::GetAni(const char* szNombre) {
  if (!szNombre) return nullptr;
  // The swap comes before the search, so the list is searched by the name that is really loaded.
  if (m_bSustituye) {
    for (const TSustitucion& s : kSustituciones) {
      if (IgualesSinCaso(szNombre, s.szPedido)) {
        szNombre = s.szCargado;
        break;
      }
    }
  }
  for (auto* p = m_lFicheros.Primero(); p; p = m_lFicheros.Siguiente(p))
    if (IgualesSinCaso(p->m_Elemento->m_sNombre.c_str(), szNombre)) return p->m_Elemento;
  auto pAni = std::make_unique<FicheroAni>();
  // A failed load is not remembered, so the next request for the name tries the file again.
  if (pAni->Init(this, szNombre) != 0) return nullptr;
  FicheroAni* pDevuelto = pAni.get();
  // A definition the locked list cannot take is still handed out: it is kept apart so that it
  // lives as long as the others.
  if (m_lFicheros.Anade(pDevuelto) || m_lDesbordados.AnadeAlPrincipio(pDevuelto)) pAni.release();
  else return nullptr;
  return pDevuelto;
}
