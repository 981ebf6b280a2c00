/*
 * Keeps a profile id and a mission's folder and name, and turns requests to start, load and save
 * into calls through the function table g_ServiciosAplicacion. SetMision has to come before the
 * mission starts, which read the stored strings, and the campaign position is looked up from those
 * strings at each use instead of being stored. A slot save is followed in three steps: GrabaSlot
 * notes the slot and file, GrabacionTerminada matches the report by file name, and
 * GetResultadoSlot hands out the result.
 */
#include "Juego/Mision/GestorPartidas.h"

#include <cstdio>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/Mision/Campaign.h"
#include "Juego/Mision/Perfiles.h"

GestorPartidas* g_pGestorPartidas = nullptr;
TServiciosAplicacion g_ServiciosAplicacion;

namespace {
constexpr size_t kTamNombrePartida = 260;

void Copia(char* sz, size_t n, const std::string& s) {
  if (n) std::snprintf(sz, n, "%s", s.c_str());
}
}  // namespace

int32_t GestorPartidas::Init() {
  m_iPerfil = -1;
  m_szCarpeta.clear();
  m_szNombre.clear();
  m_bInicializado = true;
  return 0;
}

void GestorPartidas::Termina() {
  if (!m_bInicializado) return;
  m_szCarpeta.clear();
  m_szNombre.clear();
  m_bInicializado = false;
}

void GestorPartidas::SetMision(const char* szCarpeta, const char* szNombre) {
  // Null is turned into an empty string because a std::string may not be assigned from a null
  // pointer.
  m_szCarpeta = szCarpeta ? szCarpeta : "";
  m_szNombre = szNombre ? szNombre : "";
}

CPerfil* GestorPartidas::GetPerfil() const {
  return m_iPerfil != -1 && g_pPerfiles ? g_pPerfiles->GetPerfil(m_iPerfil) : nullptr;
}

// ---- Starts ----

void GestorPartidas::ArrancaMision() {
  // Recorded before the request goes out, and recorded even when no start function is set.
  if (m_iPerfil != -1 && g_pPerfiles) g_pPerfiles->RegistraMision(m_iPerfil, m_szCarpeta.c_str(), m_szNombre.c_str());
  if (g_ServiciosAplicacion.fnArrancarMision)
    g_ServiciosAplicacion.fnArrancarMision(m_szCarpeta.c_str(), m_szNombre.c_str());
}

void GestorPartidas::ArrancaMisionRed() {
  if (m_iPerfil != -1 && g_pPerfiles) g_pPerfiles->RegistraMision(m_iPerfil, m_szCarpeta.c_str(), m_szNombre.c_str());
  if (g_ServiciosAplicacion.fnArrancarMisionRed)
    g_ServiciosAplicacion.fnArrancarMisionRed(m_szCarpeta.c_str(), m_szNombre.c_str());
}

void GestorPartidas::ArrancaMisionGrabandoRolling(const char* szFichero, bool bControlInterfaz, bool bTraza) {
  if (m_iPerfil != -1 && g_pPerfiles) g_pPerfiles->RegistraMision(m_iPerfil, m_szCarpeta.c_str(), m_szNombre.c_str());
  // ArrancaRolling sets the same level, so a demo is played back at the difficulty it was recorded
  // with.
  SetNivelDificultad(NORMAL);
  if (g_ServiciosAplicacion.fnGrabarRolling)
    g_ServiciosAplicacion.fnGrabarRolling(m_szCarpeta.c_str(), m_szNombre.c_str(), szFichero, bControlInterfaz, bTraza);
}

void GestorPartidas::ArrancaRolling(const char* szFichero, const char* szPrefijoCapturas, bool bNoTerminal,
                                    bool bCursor, bool bTraza, bool bRutaTalCual) {
  SetNivelDificultad(NORMAL);
  if (g_ServiciosAplicacion.fnReproducirRolling)
    g_ServiciosAplicacion.fnReproducirRolling(szFichero, szPrefijoCapturas, bNoTerminal, bCursor, bTraza,
                                              bRutaTalCual);
}

void GestorPartidas::ReiniciaMision() {
  if (g_ServiciosAplicacion.fnArrancarMision)
    g_ServiciosAplicacion.fnArrancarMision(m_szCarpeta.c_str(), m_szNombre.c_str());
}

void GestorPartidas::PideReinicioRed() {
  if (g_ServiciosAplicacion.fnReiniciarMisionRed) g_ServiciosAplicacion.fnReiniciarMisionRed();
}

// ---- Campaign ----

int32_t GestorPartidas::PosicionEnCampana() const {
  return g_pCampaign ? g_pCampaign->BuscaMision(m_szNombre.c_str(), m_szCarpeta.c_str()) : -1;
}

bool GestorPartidas::HaySiguienteMision() const {
  const int32_t i = PosicionEnCampana();
  // A position of 0 or more implies that g_pCampaign is set, so the second test may use it. With 5
  // missions, position 3 has a next one (4 < 5) and position 4 has none.
  return i >= 0 && i + 1 < g_pCampaign->GetNumMisiones();
}

void GestorPartidas::SiguienteMision() {
  if (!HaySiguienteMision()) return;
  // The entry is fetched before SetMision, which changes the strings the position is looked up
  // from; asking afterwards would skip a mission.
  const TMisionCampaign* m = g_pCampaign->GetMision(PosicionEnCampana() + 1);
  SetMision(m->sDirectorio.c_str(), m->sNombre.c_str());
  ReiniciaMision();
}

bool GestorPartidas::GetSiguienteMision(char* szCarpeta, size_t nCarpeta, char* szNombre, size_t nNombre) const {
  if (!HaySiguienteMision()) return false;
  const TMisionCampaign* m = g_pCampaign->GetMision(PosicionEnCampana() + 1);
  Copia(szCarpeta, nCarpeta, m->sDirectorio);
  Copia(szNombre, nNombre, m->sNombre);
  return true;
}

void GestorPartidas::CompletaMision(int32_t iPuntos) {
  if (m_iPerfil == -1 || !g_pPerfiles) return;
  char szCarpeta[kTamNombrePartida], szNombre[kTamNombrePartida];
  const bool bSiguiente = GetSiguienteMision(szCarpeta, sizeof szCarpeta, szNombre, sizeof szNombre);
  // The buffers are left unwritten when there is no next mission, so null is passed for both in
  // that case. The points go to the mission still current, so this has to run before
  // SiguienteMision.
  g_pPerfiles->CompletaMision(m_iPerfil, m_szCarpeta.c_str(), m_szNombre.c_str(), iPuntos,
                              bSiguiente ? szCarpeta : nullptr, bSiguiente ? szNombre : nullptr);
}

// ---- Saved games ----

bool GestorPartidas::Existe(const char* szFichero) {
  return g_pGestorFicheros && g_pGestorFicheros->GetAttributes(szFichero) != INVALID_FILE_ATTRIBUTES;
}

void GestorPartidas::GetNombreGrabacionRapida(char* szBuffer, size_t n) const {
  // Profile 7 gives OUTPUT\QS0007.SAV.
  if (n) std::snprintf(szBuffer, n, "%sQS%04d.SAV", CARPETA_SALIDA, m_iPerfil);
}

void GestorPartidas::GetNombreGrabacionRapidaSinPerfil(char* szBuffer, size_t n) {
  if (n) std::snprintf(szBuffer, n, "%s", "QS.SAV");
}

bool GestorPartidas::ExisteGrabacionRapida() const {
  char sz[kTamNombrePartida];
  GetNombreGrabacionRapida(sz, sizeof sz);
  return Existe(sz);
}

bool GestorPartidas::ExisteGrabacionRapidaSinPerfil() {
  char sz[kTamNombrePartida];
  GetNombreGrabacionRapidaSinPerfil(sz, sizeof sz);
  return Existe(sz);
}

// True says that the file was there, not that the load worked.
bool GestorPartidas::CargaRapida() {
  char sz[kTamNombrePartida];
  GetNombreGrabacionRapida(sz, sizeof sz);
  if (!Existe(sz)) return false;
  if (g_ServiciosAplicacion.fnCargarPartida) g_ServiciosAplicacion.fnCargarPartida(sz);
  return true;
}

// Leaves the slot fields alone, so the report of a quick save does not match the noted file and
// GrabacionTerminada drops it.
void GestorPartidas::GrabaRapida() {
  char sz[kTamNombrePartida];
  GetNombreGrabacionRapida(sz, sizeof sz);
  if (g_ServiciosAplicacion.fnGrabarPartida) g_ServiciosAplicacion.fnGrabarPartida(sz);
}

bool GestorPartidas::GetNombreSlot(int32_t iSlot, char* szBuffer, size_t n) const {
  // Emptied first so that a refused slot leaves an empty name. Profile 7 and slot 3 give
  // OUTPUT\P0007003.SAV.
  if (n) szBuffer[0] = '\0';
  if (iSlot < 0 || iSlot >= NUM_SLOTS) {
    GLOG("ERR: Slot de partida %d fuera de 0..%d\n", iSlot, NUM_SLOTS - 1);
    return false;
  }
  if (n) std::snprintf(szBuffer, n, "%sP%04d%03d.SAV", CARPETA_SALIDA, m_iPerfil, iSlot);
  return true;
}

bool GestorPartidas::ExisteSlot(int32_t iSlot) const {
  char sz[kTamNombrePartida];
  return GetNombreSlot(iSlot, sz, sizeof sz) && Existe(sz);
}

bool GestorPartidas::CargaSlot(int32_t iSlot) {
  char sz[kTamNombrePartida];
  if (!GetNombreSlot(iSlot, sz, sizeof sz) || !Existe(sz)) return false;
  if (g_ServiciosAplicacion.fnCargarPartida) g_ServiciosAplicacion.fnCargarPartida(sz);
  return true;
}

void GestorPartidas::GrabaSlot(int32_t iSlot) {
  char sz[kTamNombrePartida];
  if (!GetNombreSlot(iSlot, sz, sizeof sz)) return;
  // The three fields are set before the request, so a report that arrives during the call is kept;
  // set afterwards, they would wipe it. A refused slot returns above and leaves the previous
  // save's result in place.
  m_iSlotGrabando = iSlot;
  m_sFicheroGrabando = sz;
  m_iResultadoGrabacion = -1;
  if (g_ServiciosAplicacion.fnGrabarPartida) g_ServiciosAplicacion.fnGrabarPartida(sz);
}

int32_t GestorPartidas::GetResultadoSlot(int32_t iSlot) const {
  // One save is tracked at a time: after saving slot 3 and then slot 4, slot 3 reads as -1 again.
  return iSlot == m_iSlotGrabando ? m_iResultadoGrabacion : -1;
}

void GestorPartidas::GrabacionTerminada(const char* szFichero, bool bGrabada) {
  if (m_iSlotGrabando < 0 || !szFichero || m_sFicheroGrabando != szFichero) return;
  m_iResultadoGrabacion = bGrabada ? 1 : 0;
  if (!bGrabada) GLOG("ERR: No se ha podido grabar la partida en %s\n", szFichero);
}

// Writes the description only; GrabaSlot does not call it, so a caller that wants both file and
// description needs both calls.
void GestorPartidas::SetDatosSlot(int32_t iSlot, const char* szNombre, const char* szFecha, const char* szHora) {
  if (iSlot < 0 || iSlot >= NUM_SLOTS || !g_pPerfiles) return;
  g_pPerfiles->SetPartida(m_iPerfil, iSlot, szNombre, szFecha, szHora);
}
