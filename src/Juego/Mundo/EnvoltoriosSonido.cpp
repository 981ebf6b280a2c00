// The world sound wrappers: units and world objects make sounds only through these. Without a
// world they do nothing and answer 0, false or null.
#include <algorithm>

#include "EngineSonido/SEGestorDatosSonido.h"
#include "EngineSonido/SEGestorStatic.h"
#include "EngineSonido/SonidoStream.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {
// Looked up again on each call and not kept, so the wrappers follow g_pMundo as it changes or
// becomes null.
GestorSonidosFisicos* Gestor() { return g_pMundo ? &g_pMundo->m_GestorSonidosFisicos : nullptr; }
// Can be null with a world present, while its logical sound interface is not set; the wrappers
// test this one result for both cases.
ISonidosLogicos* Logicos() { return g_pMundo ? g_pMundo->m_pSonidosLogicos : nullptr; }
}  // namespace

// Goes straight to the stream player and does not look at the world; without the player or a file
// name it answers 0.
int32_t PlayWav(const char* szFichero, float fVolumen) {
  if (!g_pSonidoStream || !szFichero) return 0;
  return g_pSonidoStream->Play(szFichero, fVolumen, 0);
}

bool TieneRepeticionFLI(uint32_t uFli) {
  for (const auto& r : g_aRepeticionFLI)
    if (r.m_uFli == uFli) return true;
  return false;
}

// The length of a sound in ticks, taken from the first loaded wave of its record: data size over
// bytes per second, rounded up. Id 0, a tick rate that is not positive, or a sound with no loaded
// wave gives 0.
int32_t TicksSonido(uint32_t uFli, int32_t iTicksPorSegundo) {
  if (!g_pGestorDatosSonido || !uFli || iTicksPorSegundo <= 0) return 0;
  // The preload comes before the search because the length is read from a loaded wave.
  g_pGestorDatosSonido->Precarga(uFli);
  const SERegistroSonido* r = g_pGestorDatosSonido->Busca(uFli);
  if (!r || r->m_Cargadas.empty()) return 0;
  const SEDatosWave& w = *r->m_Cargadas.front();
  const uint64_t uBytesSegundo = uint64_t(w.m_uFrecuencia) * w.AlineamientoBloque();
  if (!uBytesSegundo) return 0;
  // Adding the divisor less one rounds up, so a sound's last part tick counts. 50000 bytes at
  // 44100 bytes a second and 20 ticks a second make 1000000 / 44100 = 22.7, so 23. The product is
  // formed in 64 bits to keep a long wave from wrapping.
  const uint64_t t = (uint64_t(w.m_uTamDatos) * uint64_t(iTicksPorSegundo) + uBytesSegundo - 1) / uBytesSegundo;
  // Clamped before the narrowing, so a huge length cannot turn negative.
  return int32_t(std::min<uint64_t>(t, INT32_MAX));
}

bool SuenaCanal(int32_t iHandle) { return g_pGestorStatic && g_pGestorStatic->Existe(iHandle); }
bool SuenaSonido(int32_t iHandle) { return SuenaCanal(iHandle); }
// Asks the stream player, while SuenaCanal asks the static manager: the two handles are not
// interchangeable.
bool SuenaWav(int32_t iStream) { return g_pSonidoStream && g_pSonidoStream->EstaSonando(iStream); }

int32_t TocaSonido(uint32_t uFli, const TVector3& pos, int32_t iEscenario, const char* szEmisor, float fVolumen) {
  return TocaSonidoCategoria(uFli, pos, iEscenario, CATEGORIA_SONIDO_INDEFINIDOS, szEmisor, fVolumen);
}
int32_t TocaSonidoCategoria(uint32_t uFli, const TVector3& pos, int32_t iEscenario, int32_t iCategoria,
                            const char* szEmisor, float fVolumen) {
  GestorSonidosFisicos* g = Gestor();
  // The manager takes the volume before the category and the emitter, in another order than this
  // signature.
  return g ? g->TocaEnPos(uFli, pos, iEscenario, fVolumen, iCategoria, szEmisor) : 0;
}
int32_t TocaSonidoPlano(uint32_t uFli, float fVolumen, float fPan) {
  return TocaSonidoSinPos(uFli, CATEGORIA_SONIDO_INDEFINIDOS, fVolumen, fPan);
}
int32_t TocaSonidoSinPos(uint32_t uFli, int32_t iCategoria, float fVolumen, float fPan) {
  GestorSonidosFisicos* g = Gestor();
  return g ? g->Toca(uFli, fVolumen, fPan, iCategoria) : 0;
}
// The id it answers is what ParaSonido, MueveSonidoContinuo and the volume and frequency setters
// expect; 0 means that nothing was started.
uint32_t TocaSonidoContinuo(uint32_t uFli, const TVector3& pos, int32_t iEscenario, float fVolumen) {
  return TocaSonidoContinuoCategoria(uFli, pos, iEscenario, CATEGORIA_SONIDO_INDEFINIDOS, fVolumen);
}
uint32_t TocaSonidoContinuoCategoria(uint32_t uFli, const TVector3& pos, int32_t iEscenario, int32_t iCategoria,
                                     float fVolumen) {
  GestorSonidosFisicos* g = Gestor();
  return g ? g->TocaContinuoEnPos(uFli, pos, iEscenario, fVolumen, iCategoria) : 0;
}
uint32_t TocaSonidoContinuoEnLinea(uint32_t uFli, const TVector3* pPuntos, int32_t nPuntos, int32_t iEscenario,
                                   int32_t iCategoria, float fVolumen) {
  GestorSonidosFisicos* g = Gestor();
  // The points and their count are handed on unchecked, so the caller must pass an array of at
  // least nPuntos points.
  return g ? g->TocaContinuoEnLinea(uFli, pPuntos, nPuntos, iEscenario, fVolumen, iCategoria) : 0;
}
uint32_t TocaSonidoContinuoPlano(uint32_t uFli, float fVolumen, float fPan) {
  return TocaSonidoContinuoSinPosCategoria(uFli, CATEGORIA_SONIDO_INDEFINIDOS, fVolumen, fPan);
}
uint32_t TocaSonidoContinuoSinPosCategoria(uint32_t uFli, int32_t iCategoria, float fVolumen, float fPan) {
  GestorSonidosFisicos* g = Gestor();
  return g ? g->TocaContinuo(uFli, fVolumen, fPan, iCategoria) : 0;
}
void ParaSonido(uint32_t uId) {
  if (GestorSonidosFisicos* g = Gestor()) g->Para(uId);
}
void ParaSonidoOCanal(uint32_t uValor) {
  if (GestorSonidosFisicos* g = Gestor()) g->ParaSonidoOCanal(uValor);
}
void ParaCanalSonido(int32_t iHandle) {
  if (GestorSonidosFisicos* g = Gestor()) g->ParaCanal(iHandle);
}
void SetVolumenSonidoContinuo(uint32_t uId, float fVolumen) {
  if (GestorSonidosFisicos* g = Gestor()) g->SetVolumenContinuo(uId, fVolumen);
}
void SetVolumenYPanSonidoContinuo(uint32_t uId, float fVolumen, float fPan) {
  if (GestorSonidosFisicos* g = Gestor()) g->SetVolumenYPan(uId, fVolumen, fPan);
}
void SetFrecuenciaSonidoContinuo(uint32_t uId, float fFactor) {
  if (GestorSonidosFisicos* g = Gestor()) g->SetFrecuencia(uId, fFactor);
}
void MueveSonidoContinuo(uint32_t uId, const TVector3& pos, int32_t iEscenario, float fVolumen) {
  if (GestorSonidosFisicos* g = Gestor()) g->MueveContinuo(uId, pos, iEscenario, fVolumen);
}
int32_t PrecargaSonido(uint32_t uFli) {
  GestorSonidosFisicos* g = Gestor();
  return g ? g->Precarga(uFli) : 0;
}

bool EmiteSonidoLogico(uint32_t uFli, const TVector3& pos, CSector* pSector, IBicho* pEmisor) {
  ISonidosLogicos* l = Logicos();
  // False covers both a missing interface and a sound the interface refused.
  return l && l->Emite(uFli, pos, pSector, pEmisor);
}
EventoSonido* CreaSonidoLogicoContinuo(uint32_t uFli, const TVector3& pos, CSector* pSector, IBicho* pEmisor) {
  ISonidosLogicos* l = Logicos();
  return l ? l->CreaContinuo(uFli, pos, pSector, pEmisor) : nullptr;
}
bool BorraSonidoLogico(EventoSonido* pSonido) {
  ISonidosLogicos* l = Logicos();
  // A null sound answers false without reaching the interface.
  return pSonido && l && l->Borra(pSonido);
}
void MueveSonidoLogico(EventoSonido* pSonido, const TVector3& pos, CSector* pSector) {
  ISonidosLogicos* l = Logicos();
  if (pSonido && l) l->Mueve(pSonido, pos, pSector);
}
float GetRadioSonidoLogico(uint32_t uFli) {
  ISonidosLogicos* l = Logicos();
  // The negative radius marks the missing interface, so it cannot be mistaken for a sound of
  // radius 0.
  return l ? l->GetRadio(uFli) : -1.0f;
}
EventoSonido* CreaAreaSonidoLogico(uint32_t uCodigo, float fRadio, const TVector3& pos, int32_t iValor1,
                                    int32_t iValor2) {
  ISonidosLogicos* l = Logicos();
  return l ? l->CreaArea(uCodigo, fRadio, pos, iValor1, iValor2) : nullptr;
}

namespace {
// Turns a sector into the scenario index that the physical sounds take; no sector gives -1.
int32_t EscenarioDe(const CSector* pSector) { return pSector ? pSector->GetIndiceEscenario() : -1; }
}  // namespace

bool EmiteSonidoLogicoYFisico(uint32_t uFli, const TVector3& pos, CSector* pSector, IBicho* pEmisor, float fVolumen) {
  // The logical sound decides: when it is refused, the physical one is not played. The result
  // speaks for the logical sound alone, since what TocaSonido answers is dropped.
  if (!EmiteSonidoLogico(uFli, pos, pSector, pEmisor)) return false;
  TocaSonido(uFli, pos, EscenarioDe(pSector), pEmisor ? pEmisor->m_szToken : nullptr, fVolumen);
  return true;
}

// Starts the logical sound first and the physical one only if that worked. *ppLogico is written in
// either case, with null on failure, but *pId only once the logical sound exists, so a caller
// should set its id to 0 beforehand.
bool CreaSonidoLogicoYFisicoContinuo(uint32_t uFli, EventoSonido** ppLogico, uint32_t* pId, const TVector3& pos,
                                     CSector* pSector, IBicho* pEmisor, float fVolumen) {
  EventoSonido* l = CreaSonidoLogicoContinuo(uFli, pos, pSector, pEmisor);
  if (ppLogico) *ppLogico = l;
  if (!l) return false;
  const uint32_t uId = TocaSonidoContinuo(uFli, pos, EscenarioDe(pSector), fVolumen);
  if (pId) *pId = uId;
  // False can also mean that only the physical sound failed to start; the logical one then exists
  // and is held in *ppLogico.
  return uId != 0;
}

// Undoes CreaSonidoLogicoYFisicoContinuo. The physical sound is stopped only after the logical one
// was deleted; with a null or refused logical sound it is left as it was and the answer is false.
bool QuitaSonidoContinuo(EventoSonido* pLogico, uint32_t uId) {
  if (!pLogico || !BorraSonidoLogico(pLogico)) return false;
  ParaSonido(uId);
  return true;
}
