// Decals, map destructions and the two readings of the .DES file.
#include "EngineGrafico/Pegotes.h"
#include "Base/BytesLE.h"

#include <algorithm>
#include <cstring>

#include "Base/Log.h"
#include "Base/Stream.h"
#include "Base/Texto.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/MascaraGraficaDelta.h"
#include "EngineGrafico/VistaFondo.h"

namespace {

// Graphic index at byte 0, position at 4, 8 and 12, two integers at 16 and 20; the last 8 bytes
// are read but not used.
constexpr uint32_t TAM_REGISTRO_PEGOTE = 32;
// Replaces a mask id that could not be translated; AplicaMascaras logs it and skips it.
constexpr uint32_t ID_INVALIDO = 0xFFFFFFFFu;

bool EsPredibujada(const GEFondo3D* e) { return e && e->GetTipo() == 1; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// GEPegote

bool GEPegote::Asigna(const float (&pos)[3], const float (&extra)[2], GEGrafico* pGrafico) {
  // Drops the old graphic first, so a null pGrafico cannot leave the previous one in place.
  // Position and extra are stored even then, but the decal stays invalid and the result is false.
  Libera();
  std::copy(std::begin(pos), std::end(pos), m_afPos);
  std::copy(std::begin(extra), std::end(extra), m_afExtra);
  m_bValido = 1;
  if (pGrafico) m_pGrafico = pGrafico;
  else m_bValido = 0;
  return m_bValido != 0;
}

void GEPegote::Libera() {
  if (!m_bValido) return;
  m_pGrafico = nullptr;
  m_bValido = 0;
}

// ---------------------------------------------------------------------------------------------
// GEPegotes

int32_t GEPegotes::GetIndice(const GEPegote* p) const {
  // The index comes from the address, so p must point into this array; null or an address outside
  // it gives -1.
  if (!p || m_aPegotes.Num() == 0 || p < m_aPegotes.Datos() || p >= m_aPegotes.Datos() + m_aPegotes.Num()) return -1;
  return int32_t(p - m_aPegotes.Datos());
}

const TEntradaPegote* GEPegotes::GetEntradaCamara(int32_t v, int32_t i) const {
  if (v < 0 || v >= m_aListasCamara.Num() || i < 0 || i >= m_aListasCamara[v].Num()) return nullptr;
  return &m_aListasCamara[v][i];
}

// Appends the decal to the view's list. One already listed keeps its first uValor, so a decal the
// file lists with 0 stays 0 when a destruction lights it with 1, and QuitaEncendidos will not
// remove it.
bool GEPegotes::EnciendeEnCamara(GEPegote* pPegote, int32_t v, uint32_t uValor) {
  CArrayDin<TEntradaPegote>* l = Lista(v);
  if (!m_bCargado || !l) return false;
  for (int32_t i = 0; i < l->Num(); ++i)
    if ((*l)[i].pPegote == pPegote) return true;
  const int32_t i = l->Anade();
  if (i < 0) return false;
  (*l)[i] = TEntradaPegote{pPegote, uValor};
  return true;
}

bool GEPegotes::EnciendePegote(int32_t iPegote, int32_t v, uint32_t uValor) {
  GEPegote* p = GetPegote(iPegote);
  if (!p) {
    GLOG("WAR: Pegote %d inexistente (hay %d), no se enciende en camara %d\n", iPegote, m_aPegotes.Num(), v);
    return false;
  }
  if (!p->EsValido()) return true;  // without its graphic it is never listed
  return EnciendeEnCamara(p, v, uValor);
}

bool GEPegotes::ApagaEnCamara(const GEPegote* pPegote, int32_t v) {
  if (!m_bCargado) return false;
  CArrayDin<TEntradaPegote>* l = Lista(v);
  if (!l) return true;
  // One match is enough, because EnciendeEnCamara never lists a decal twice in a view.
  for (int32_t i = 0; i < l->Num(); ++i)
    if ((*l)[i].pPegote == pPegote) {
      l->Borra(i);
      break;
    }
  return true;
}

bool GEPegotes::ApagaPegote(int32_t iPegote, int32_t v) {
  if (!m_bCargado) return false;
  const GEPegote* p = GetPegote(iPegote);
  if (!p) {
    GLOG("WAR: Pegote %d inexistente (hay %d), no se apaga en camara %d\n", iPegote, m_aPegotes.Num(), v);
    // An unknown decal counts as already off, so Aplica goes on with the rest of its list.
    return true;
  }
  return ApagaEnCamara(p, v);
}

bool GEPegotes::QuitaEncendidos(int32_t v) {
  CArrayDin<TEntradaPegote>* l = Lista(v);
  if (!m_bCargado || !l) return false;
  // Walks backwards so that a removal does not disturb the indices still to visit. Only entries
  // with a non-zero value go, the ones lit after loading.
  for (int32_t i = l->Num() - 1; i >= 0; --i)
    if ((*l)[i].uValor != 0) l->Borra(i);
  return true;
}

// Empties the view's list and copies the file's list back, values included. This also brings back
// decals that a destruction had switched off.
bool GEPegotes::RestauraCamara(int32_t v) {
  CArrayDin<TEntradaPegote>* l = Lista(v);
  if (!m_bCargado || !l) return false;
  while (l->Num() > 0) l->Borra(l->Num() - 1);
  if (v >= m_aListasBase.Num()) return true;
  const CArrayDin<TEntradaPegote>& base = m_aListasBase[v];
  for (int32_t i = 0; i < base.Num(); ++i) {
    const int32_t k = l->Anade();
    if (k < 0) return false;
    (*l)[k] = base[i];
  }
  return true;
}

void GEPegotes::Libera() {
  m_bCargado = 0;
  m_aListasBase.Libera();
  // The lists hold pointers into m_aPegotes, so they go before it.
  m_aListasCamara.Libera();
  m_aPegotes.Libera();  // before the library their graphics point into
  m_Libreria.Libera();
}

// ---------------------------------------------------------------------------------------------
// GEDestrucciones

int32_t GEDestrucciones::Busca(const char* szNombre) const {
  if (!EstaCargado() || !szNombre) return -1;
  for (int32_t d = 0; d < m_aDestrucciones.Num(); ++d)
    if (IgualesSinCasoN(m_aDestrucciones[d].m_szNombre, szNombre, GEDestruccionMapa::TAM_NOMBRE)) return d;
  return -1;
}

bool GEDestrucciones::EstaActiva(int32_t d) const {
  // Widened to 64 bits so that d = -1 does not match a stored 0xFFFFFFFF.
  for (int32_t i = 0; i < m_aActivas.Num(); ++i)
    if (int64_t(m_aActivas[i]) == d) return true;
  return false;
}

// Records the destruction as active, then applies it to the views that are already converted.
// Activating one twice succeeds without applying it again.
bool GEDestrucciones::Activa(int32_t d) {
  if (!EstaCargado()) return false;
  if (d < 0 || d >= m_aDestrucciones.Num()) {
    GLOG("WAR: Destruccion de mapa %d inexistente (hay %d), no se activa\n", d, m_aDestrucciones.Num());
    return false;
  }
  if (EstaActiva(d)) return true;
  const int32_t i = m_aActivas.Anade();
  if (i < 0) return false;
  // Recorded before any view is touched: a view not converted yet is skipped below and picks the
  // destruction up when RecalculaVista runs on it after conversion.
  m_aActivas[i] = uint32_t(d);
  bool r = true;
  if (!EsPredibujada(m_pEscena) || !m_pEscena->m_aVistas) return r;
  for (uint32_t v = 0; v < m_pEscena->m_uNumVistas && r; ++v) {
    GEVistaFondo& vista = m_pEscena->m_aVistas[v];
    // Until a view is converted its mask ids are still plain indices from the file, which
    // AplicaMascaras would misread as group and position. A failure stops the loop but leaves the
    // destruction active.
    if (!vista.m_bEspecial && VistaConvertida(int32_t(v))) r = Aplica(d, int32_t(v), vista, m_pEscena->m_Pegotes);
  }
  return r;
}

// There is no direct undo, since another active destruction or the hidden list may touch the same
// masks and decals. Each converted view is rebuilt from its initial state instead.
void GEDestrucciones::Desactiva(int32_t d) {
  if (!EstaCargado() || m_aActivas.Num() == 0) return;
  if (d < 0 || d >= m_aDestrucciones.Num()) {
    GLOG("WAR: Destruccion de mapa %d inexistente (hay %d), no se desactiva\n", d, m_aDestrucciones.Num());
    return;
  }
  int32_t i = 0;
  while (i < m_aActivas.Num() && int64_t(m_aActivas[i]) != d) ++i;
  if (i == m_aActivas.Num()) return;
  // Removed before the rebuild, because RecalculaVista applies whatever is still in this list.
  m_aActivas.Borra(i);
  if (!EsPredibujada(m_pEscena) || !m_pEscena->m_aVistas) return;
  bool r = true;
  for (uint32_t v = 0; v < m_pEscena->m_uNumVistas && r; ++v)
    if (!m_pEscena->m_aVistas[v].m_bEspecial && VistaConvertida(int32_t(v))) r = RecalculaVista(int32_t(v));
}

// Rebuilds a view in a fixed order: every mask on, the file's hidden masks off, the file's decals,
// then the active destructions. Each step overrides the one before, so changing the order changes
// the result.
bool GEDestrucciones::RecalculaVista(int32_t v) {
  if (!EstaCargado()) return false;
  if (!EsPredibujada(m_pEscena)) return true;
  GEVistaFondo* vista = m_pEscena->GetCamara(uint32_t(v));
  if (!vista || vista->m_bEspecial || !VistaConvertida(v)) return false;
  for (uint32_t g = 0; g < vista->GetNumGrupos(); ++g) {
    GEGrupoMascaras* grupo = vista->GetGrupo(g);
    for (uint32_t k = 0; k < grupo->GetNumMascaras(); ++k) {
      GEMascaraGraficaDelta* m = grupo->GetMascara(k);
      if (!m) return false;
      m->SetActiva(true);
    }
  }
  if (!AplicaMascaras(m_aOcultasVista[v], *vista, false)) return false;
  // The file's list again (QuitaEncendidos alone would not bring back what a destruction that
  // is no longer active had switched off).
  if (!m_pEscena->m_Pegotes.RestauraCamara(v) && m_pEscena->m_Pegotes.m_bCargado) return false;
  bool r = true;
  // Applied in list order, so where two destructions disagree over a mask or decal the later one
  // wins.
  for (int32_t i = 0; i < m_aActivas.Num() && r; ++i) r = Aplica(int32_t(m_aActivas[i]), v, *vista, m_pEscena->m_Pegotes);
  return r;
}

bool GEDestrucciones::AplicaMascaras(const CArrayDin<uint32_t>& ids, GEVistaFondo& vista, bool bActiva) {
  for (int32_t i = 0; i < ids.Num(); ++i) {
    // The group is in the high 16 bits and the position in the low 16: 0x00020005 is mask 5 of
    // group 2.
    const uint32_t grupo = ids[i] >> 16, pos = ids[i] & 0xFFFF;
    // Checked on its own, as ID_INVALIDO would otherwise decode as group 65535, position 65535.
    GEGrupoMascaras* g = ids[i] == ID_INVALIDO ? nullptr : vista.GetGrupo(grupo);
    // In a group with a single mask the position is ignored and that mask is used.
    GEMascaraGraficaDelta* m = !g ? nullptr : g->GetNumMascaras() == 1 ? g->GetMascara(0) : g->GetMascara(pos);
    if (!m) {
      GLOG("WAR: Mascara %u:%u inexistente en camara %d\n", grupo, pos, vista.m_iIndice);
      continue;
    }
    m->SetActiva(bActiva);
    if (bActiva) GLOG("Activando Vol: %d Mascara: %d\n", int32_t(grupo), int32_t(pos));
    else GLOG("Desactivando Vol: %d Mascara: %d\n", int32_t(grupo), int32_t(pos));
  }
  return true;
}

// Applies one destruction to one view: decals off, decals on, masks off, masks on. Something named
// in both the off and the on list therefore ends up on. The view's mask ids must have been
// converted already.
bool GEDestrucciones::Aplica(int32_t d, int32_t v, GEVistaFondo& vista, GEPegotes& pegotes) {
  if (d < 0 || d >= m_aDestrucciones.Num() || v < 0 || v >= m_aDestrucciones[d].m_aVistas.Num()) {
    GLOG("WAR: Destruccion de mapa %d inexistente en camara %d\n", d, v);
    return false;
  }
  const TDestruccionVista& e = m_aDestrucciones[d].m_aVistas[v];
  bool r = true;
  for (int32_t i = 0; i < e.aApagaPegotes.Num() && r; ++i) {
    r = pegotes.ApagaPegote(int32_t(e.aApagaPegotes[i]), v);
    GLOG("Apagando Pegote %d en camara %d\n", int32_t(e.aApagaPegotes[i]), v);
  }
  for (int32_t i = 0; i < e.aEnciendePegotes.Num() && r; ++i) {
    const int32_t p = int32_t(e.aEnciendePegotes[i]);
    // An index outside the decals is refused (logged) without stopping the rest.
    r = pegotes.EnciendePegote(p, v, 1) || !pegotes.GetPegote(p);
    GLOG("Encendiendo Pegote %d en camara %d\n", p, v);
  }
  if (r) r = AplicaMascaras(e.aDesactivaMascaras, vista, false);
  if (r) r = AplicaMascaras(e.aActivaMascaras, vista, true);
  return r;
}

// Translates the view's mask ids, in every destruction and in the hidden list, from file indices
// to group and position through pTabla. With a null table, or for an index of uNumItems or more,
// the id becomes ID_INVALIDO.
void GEDestrucciones::ConvierteMascarasVista(int32_t v, const uint32_t* pTabla, uint32_t uNumItems) {
  if (!EstaCargado() || v < 0 || v >= m_aConvertida.Num() || m_aConvertida[v]) return;
  // Guards against a second pass, which would take translated ids for indices: once 7 has become
  // 0x00020005, looking it up again would find nothing and lose the mask.
  m_aConvertida[v] = 1;
  auto convierte = [&](CArrayDin<uint32_t>& l, const char* szDe) {
    for (int32_t i = 0; i < l.Num(); ++i) {
      if (l[i] < uNumItems && pTabla) {
        l[i] = pTabla[l[i]];
        continue;
      }
      GLOG("WAR: %s: la mascara %u no existe en la camara %d (%u mascaras)\n", szDe, l[i], v, uNumItems);
      l[i] = ID_INVALIDO;
    }
  };
  for (int32_t d = 0; d < m_aDestrucciones.Num(); ++d) {
    if (v >= m_aDestrucciones[d].m_aVistas.Num()) continue;
    TDestruccionVista& e = m_aDestrucciones[d].m_aVistas[v];
    convierte(e.aDesactivaMascaras, m_aDestrucciones[d].m_szNombre);
    convierte(e.aActivaMascaras, m_aDestrucciones[d].m_szNombre);
  }
  convierte(m_aOcultasVista[v], "Ocultas");
}

void GEDestrucciones::Libera() {
  // The scene is not owned here, only forgotten.
  m_pEscena = nullptr;
  m_aDestrucciones.Libera();
  m_aOcultasVista.Libera();
  m_aConvertida.Libera();
  m_aActivas.Libera();
}

// ---------------------------------------------------------------------------------------------
// GELectorDES

int32_t GELectorDES::Init(CStream* pStream, GEPegotes* pPegotes, uint32_t uVistas) {
  // The other target is set to null, so calling the load method that does not match this Init
  // returns 3.
  m_pStream = pStream, m_pPegotes = pPegotes, m_pDestrucciones = nullptr, m_uVistas = uVistas;
  return !pStream ? 2 : !pPegotes ? 3 : 0;
}

int32_t GELectorDES::Init(CStream* pStream, GEDestrucciones* pDestrucciones, uint32_t uVistas) {
  m_pStream = pStream, m_pPegotes = nullptr, m_pDestrucciones = pDestrucciones, m_uVistas = uVistas;
  return !pStream ? 2 : !pDestrucciones ? 3 : 0;
}

bool GELectorDES::Posiciona(uint32_t uOffset) {
  // A negative stream size counts as 0, and the INT32_MAX limit keeps the cast below from turning
  // negative.
  return uOffset <= uint32_t(std::max(m_pStream->DameTamano(), 0)) && uOffset <= uint32_t(INT32_MAX) &&
         m_pStream->Posiciona(int32_t(uOffset), CStream::POS_INICIO) == 0;
}

bool GELectorDES::LeeU32(uint32_t& v) {
  uint8_t b[4];
  if (m_pStream->Lee(b, 4) != 4) return false;
  v = LeeU32LE(b);
  return true;
}

// Reads a count and checks that n elements of uBytes each fit in the rest of the file, before the
// caller allocates for them. The product is taken in 64 bits: 0x40000001 elements of 4 bytes would
// wrap to 4 in 32.
bool GELectorDES::LeeCuenta(uint32_t& n, uint64_t uBytes) {
  if (!LeeU32(n)) return false;
  const int64_t resto = int64_t(m_pStream->DameTamano()) - int64_t(m_pStream->DamePosicion());
  if (resto < 0 || uint64_t(n) * uBytes > uint64_t(resto) || n > uint32_t(INT32_MAX)) {
    GLOG("ERR: .DES: %u elementos no caben en lo que queda del fichero\n", n);
    return false;
  }
  return true;
}

bool GELectorDES::LeeLista(CArrayDin<uint32_t>& l, int32_t iCrecimiento) {
  uint32_t n;
  if (!LeeCuenta(n, 4) || !l.Init(int32_t(n), iCrecimiento)) return false;
  for (uint32_t k = 0; k < n; ++k) {
    uint32_t v;
    if (!LeeU32(v)) return false;
    l[l.Anade()] = v;
  }
  return true;
}

int32_t GELectorDES::LeeCabecera(TCabeceraDES& cab) {
  char firma[8];
  // A start that is not "FDES" "0100" (short, 4, or another magic, 5) ends the reading with 6.
  if (m_pStream->Lee(firma, 8) != 8) {
    GLOG("ERR: .DES: lectura corta del principio\n");
    return 6;
  }
  if (std::memcmp(firma, "FDES", 4) != 0) {
    GLOG("ERR: .DES: no empieza por FDES\n");
    return 6;
  }
  if (std::memcmp(firma + 4, "0100", 4) != 0) {
    GLOG("ERR: .DES: version %.4s desconocida\n", firma + 4);
    return 6;
  }
  uint32_t v[8];
  for (uint32_t& x : v)
    if (!LeeU32(x)) return 4;
  // The eight values are in file order, which has to match the order of the fields in
  // TCabeceraDES.
  cab = TCabeceraDES{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
  // The view limit also keeps the later casts of uVistas to int32_t and the size sums in range.
  if (cab.uVistas != m_uVistas || cab.uVistas > GEFondo3D::MAX_VISTAS) {
    GLOG("ERR: El .DES tiene %u vistas y el escenario %u\n", cab.uVistas, m_uVistas);
    return 6;
  }
  return 0;
}

// Loads the graphics library, the decal records and each view's list, then copies those lists as
// the base for RestauraCamara. Returns 0, or a code for the stage that failed.
int32_t GELectorDES::CargaPegotes() {
  if (!m_pStream) return 1;
  if (!m_pPegotes) return 3;
  GEPegotes& p = *m_pPegotes;
  p.Libera();  // a reload frees the old decals before the library they point into
  TCabeceraDES cab;
  int32_t r = LeeCabecera(cab);
  // The library is read from where the header ends, so it has to come before the first Posiciona.
  if (r == 0 && p.m_Libreria.CargaDeStream(m_pStream) != 0) r = 7;
  if (r == 0 && !Posiciona(cab.uOffsetPegotes)) r = 8;
  if (r == 0 && uint64_t(cab.uOffsetPegotes) + uint64_t(cab.uPegotes) * TAM_REGISTRO_PEGOTE >
                    uint64_t(std::max(m_pStream->DameTamano(), 0))) {
    GLOG("ERR: .DES: %u pegotes no caben en el fichero\n", cab.uPegotes);
    r = 9;
  }
  if (r != 0) {
    p.Libera();
    return r;
  }
  // Set before the lists are read, because EnciendeEnCamara refuses to work while it is 0; a later
  // failure clears it again.
  p.m_bCargado = 1;
  // The decals get their full count at once, since the view lists keep pointers into this array
  // and it must not grow once they are being filled.
  if (!p.m_aListasCamara.Init(int32_t(cab.uVistas), 1) || !p.m_aPegotes.Init(int32_t(cab.uPegotes), 1) ||
      (cab.uVistas > 0 && p.m_aListasCamara.Anade(int32_t(cab.uVistas)) < 0) ||
      (cab.uPegotes > 0 && p.m_aPegotes.Anade(int32_t(cab.uPegotes)) < 0))
    r = 9;
  for (uint32_t i = 0; i < cab.uPegotes && r == 0; ++i) {
    uint8_t reg[TAM_REGISTRO_PEGOTE];
    if (m_pStream->Lee(reg, int32_t(sizeof reg)) != int32_t(sizeof reg)) {
      r = 9;
      break;
    }
    const float pos[3] = {LeeF32LE(reg + 4), LeeF32LE(reg + 8), LeeF32LE(reg + 12)};
    const float extra[2] = {float(int32_t(LeeU32LE(reg + 16))), float(int32_t(LeeU32LE(reg + 20)))};
    GEGrafico* g = p.m_Libreria.GetGraficoIndice(LeeU32LE(reg));
    // A decal without a graphic still takes its slot, so the indices in the view lists and
    // destructions keep pointing at the right decals.
    if (!p.m_aPegotes[int32_t(i)].Asigna(pos, extra, g))
      GLOG("WAR: .DES: el pegote %u no tiene grafico (indice %u)\n", i, LeeU32LE(reg));
  }
  if (r == 0 && !Posiciona(cab.uOffsetListasVista)) r = 8;
  for (uint32_t c = 0; c < cab.uVistas && r == 0; ++c) {
    uint32_t n;
    if (!LeeCuenta(n, 4)) r = 10;
    else if (!p.m_aListasCamara[int32_t(c)].Init(int32_t(n), 1)) r = 10;
    for (uint32_t k = 0; k < n && r == 0; ++k) {
      // An index above INT32_MAX is passed on as -1. The result of EnciendePegote is ignored, so a
      // bad index does not fail the load; the value 0 marks the entry as coming from the file.
      uint32_t indice;
      if (!LeeU32(indice)) r = 10;
      else p.EnciendePegote(indice > uint32_t(INT32_MAX) ? -1 : int32_t(indice), int32_t(c), 0);
    }
  }
  // The file's lists, kept to rebuild a view when a destruction is switched off.
  if (r == 0 && (!p.m_aListasBase.Init(int32_t(cab.uVistas), 1) ||
                 (cab.uVistas > 0 && p.m_aListasBase.Anade(int32_t(cab.uVistas)) < 0)))
    r = 10;
  for (uint32_t c = 0; c < cab.uVistas && r == 0; ++c) {
    // The copies point at the same decals as the live lists. Bad indices, repeats and decals
    // without a graphic have already been dropped from them.
    const CArrayDin<TEntradaPegote>& l = p.m_aListasCamara[int32_t(c)];
    CArrayDin<TEntradaPegote>& base = p.m_aListasBase[int32_t(c)];
    if (!base.Init(l.Num(), 1) || (l.Num() > 0 && base.Anade(l.Num()) < 0)) r = 10;
    for (int32_t i = 0; i < l.Num() && r == 0; ++i) base[i] = l[i];
  }
  if (r != 0) p.m_bCargado = 0;
  return r;
}

// Loads the destructions, the active list and the hidden masks, each from its own offset. Nothing
// is applied to the scene here: mask ids stay as file indices until ConvierteMascarasVista, and
// RecalculaVista then applies the active ones.
int32_t GELectorDES::CargaDestrucciones(GEFondo3D* pEscena) {
  if (!m_pStream) return 1;
  if (!m_pDestrucciones) return 3;
  GEDestrucciones& d = *m_pDestrucciones;
  d.Libera();
  TCabeceraDES cab;
  int32_t r = LeeCabecera(cab);
  if (r != 0) return r;
  const int32_t R = int32_t(std::min<uint32_t>(cab.uDestrucciones, uint32_t(INT32_MAX)));
  const int32_t C = int32_t(cab.uVistas);
  // Every record holds at least its name and four counts per view.
  const uint64_t minimo = uint64_t(cab.uDestrucciones) * (32 + 16 * uint64_t(cab.uVistas));
  // Bounds the count before anything is allocated: 2 destructions over 3 views need at least 2 *
  // (32 + 16 * 3) = 160 bytes.
  if (uint64_t(cab.uOffsetDestrucciones) + minimo > uint64_t(std::max(m_pStream->DameTamano(), 0))) {
    GLOG("ERR: .DES: %u destrucciones no caben en el fichero\n", cab.uDestrucciones);
    return 8;
  }
  if (!d.m_aDestrucciones.Init(R, 1) || (R > 0 && d.m_aDestrucciones.Anade(R) < 0) || !d.m_aOcultasVista.Init(C, 1) ||
      (C > 0 && d.m_aOcultasVista.Anade(C) < 0) || !d.m_aConvertida.Init(C, 1) || (C > 0 && d.m_aConvertida.Anade(C) < 0) ||
      !d.m_aActivas.Init(0, 5)) {
    d.Libera();
    return 7;
  }
  if (!Posiciona(cab.uOffsetDestrucciones)) r = 7;
  for (int32_t k = 0; k < R && r == 0; ++k) {
    GEDestruccionMapa& m = d.m_aDestrucciones[k];
    if (m_pStream->Lee(m.m_szNombre, GEDestruccionMapa::TAM_NOMBRE) != GEDestruccionMapa::TAM_NOMBRE) {
      r = 8;
      break;
    }
    // The name may fill its whole field in the file, so the terminator goes in the extra character
    // after it.
    m.m_szNombre[GEDestruccionMapa::TAM_NOMBRE] = 0;
    if (!m.m_aVistas.Init(C, 1) || (C > 0 && m.m_aVistas.Anade(C) < 0)) r = 9;
    for (int32_t c = 0; c < C && r == 0; ++c) {
      TDestruccionVista& e = m.m_aVistas[c];
      // The four lists follow one another in the file with no offsets, so they must be read in
      // exactly this order.
      if (!LeeLista(e.aApagaPegotes, 1)) r = 9;
      else if (!LeeLista(e.aEnciendePegotes, 1) || !LeeLista(e.aDesactivaMascaras, 1) || !LeeLista(e.aActivaMascaras, 1))
        r = 10;
    }
  }
  if (r == 0 && !Posiciona(cab.uOffsetActivas)) r = 7;
  if (r == 0 && !LeeLista(d.m_aActivas, 5)) r = 11;
  for (int32_t i = 0; r == 0 && i < d.m_aActivas.Num(); ++i)
    if (d.m_aActivas[i] >= uint32_t(R)) {
      GLOG("WAR: .DES: la destruccion activa %u no existe (hay %d)\n", d.m_aActivas[i], R);
      // Steps back so that the entry now in this slot is checked too.
      d.m_aActivas.Borra(i--);
    }
  if (r == 0 && !Posiciona(cab.uOffsetOcultas)) r = 7;
  for (int32_t c = 0; c < C && r == 0; ++c)
    if (!LeeLista(d.m_aOcultasVista[c], 1)) r = 12;
  // The scene is attached only after a complete load.
  if (r == 0) d.m_pEscena = pEscena;
  return r;
}
