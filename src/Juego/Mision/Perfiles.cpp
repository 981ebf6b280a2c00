/*
 * Keeps the player profiles in memory and mirrors them to one text file that is rewritten whole.
 * Carga empties the state and calls Lee, which loads the document and hands its root to LeeDe;
 * that builds one CPerfil per usable record. When the file cannot be opened, Carga makes a first
 * profile and saves it. The methods that change data look a profile up by id, alter it and then
 * call Graba, so the disk copy follows the memory. Ids come from a counter that must stay above
 * the largest id in use.
 */
#include "Juego/Mision/Perfiles.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/NivelDificultad.h"
#include "Base/Stream.h"
#include "Base/Texto.h"
#include "Juego/Mision/Campaign.h"

Perfiles* g_pPerfiles = nullptr;

namespace {

// The literal is split after the first escape because a hex escape swallows every hex digit that
// follows it, and the E of "El" is one.
constexpr const char* kDefectuoso = "\xA1" "El fichero de perfiles est\xE1 defectuoso!.";
constexpr int32_t kTamTexto = 512;
// The index is the level: 0 FACIL, 1 NORMAL, 2 DIFICIL. Graba writes these words and CPerfil::Lee
// turns them back into a level by name.
constexpr const char* kNombresDificultad[CANT_NIVELES_DIFICULTAD] = {"FACIL", "NORMAL", "DIFICIL"};

// Quotes and line ends cannot be written inside the file's quoted strings: they become blanks.
std::string Limpia(const char* sz) {
  // A null pointer becomes an empty string, so callers may pass their arguments on unchecked. Each
  // offending character is replaced by one blank, so the length does not change.
  std::string s = sz ? sz : "";
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '"' || c == '\r' || c == '\n'; }, ' ');
  return s;
}

std::string TextoDef(const CMsb* p, const char* szClave, const char* szDef) {
  // Zeroed beforehand, so a buffer that nothing was written to reads as an empty string.
  char buf[kTamTexto] = {};
  p->GetStringDef(szClave, buf, sizeof buf, szDef);
  return buf;
}

const char* NombrePorDefecto() {
  const char* sz = g_pGestorStr ? g_pGestorStr->GetStrId("DEFA") : nullptr;
  return sz ? sz : "DEFAULT";
}

std::string Comillas(const std::string& s) { return "\"" + s + "\""; }

// Mission names and directories are written bare, as the file has them; a text that would not read
// back as one bare word (blanks, brackets, a leading digit, a keyword, non-ASCII) is quoted instead.
std::string PalabraOComillas(const std::string& s) {
  // For example MIS_01 stays bare, while 01_MIS, an empty name and a name with a blank go out in
  // quotes.
  const bool bPalabra = !s.empty() && !std::isdigit(static_cast<unsigned char>(s[0])) && s != "MACRO" &&
                        s != "ENDMACRO" &&
                        std::all_of(s.begin(), s.end(), [](char c) {
                          // The ctype functions are undefined for negative values, which a plain
                          // char above 0x7F can be.
                          const auto u = static_cast<unsigned char>(c);
                          return u < 0x80 && (std::isalnum(u) || c == '_');
                        });
  return bPalabra ? s : Comillas(Limpia(s.c_str()));
}

}  // namespace

// ---- CPerfil ----

int32_t CPerfil::Lee(const CMsb* p) {
  // Starting from a cleared object keeps missions and slots of an earlier read from piling up. A
  // refused record therefore leaves an empty profile with id -1.
  Termina();
  m_iId = p->GetIntDef("ID", -1);
  if (m_iId == -1) return 1;
  // The largest id would leave none to hand out after it (values past it read as it).
  if (m_iId == INT32_MAX) {
    GLOG("ERR: Perfil con ID %d: no queda un ID siguiente\n", m_iId);
    m_iId = -1;
    return 1;
  }
  // The name is cleaned on entry, here and in SetNombre, so Graba only has to put quotes around
  // it.
  m_sNombre = Limpia(TextoDef(p, "NAME", NombrePorDefecto()).c_str());
  m_uDificultad = GetNivelDificultadPorNombre(TextoDef(p, "DIFICULTAD", "NORMAL").c_str());
  if (const CMsb* pMisiones = p->GetTagged("MISIONES")) {
    for (int32_t i = 0; i < pMisiones->GetNumIndexed(); ++i) {
      const CMsb* m = pMisiones->GetIndexed(i);
      if (!m) continue;
      const std::string nombre = TextoDef(m, "NAME", "");
      if (nombre.empty()) continue;
      // The points are stored as a list, written by Graba as "( 300 )", and its first element is
      // the score. A missing or empty list counts as 0.
      const CMsb* pPuntos = m->GetTagged("PUNTOS");
      const CMsb* pPrimero = pPuntos && pPuntos->GetNumIndexed() > 0 ? pPuntos->GetIndexed(0) : nullptr;
      const std::string dir = TextoDef(m, "DIRECTORIO", "");
      // A mission without DIRECTORIO uses its name as directory too, so a record with only NAME M1
      // gives M1 for both.
      AnadeMision(dir.empty() ? nombre.c_str() : dir.c_str(), nombre.c_str(), pPrimero ? pPrimero->GetInt() : 0);
    }
  }
  // Gives a profile with no usable missions the opening one, as a new profile gets, provided the
  // campaign has it.
  if (m_Misiones.empty()) AnadePrimeraMision();
  // Entries are appended in file order, and their position in the list is the slot number that
  // GetPartida and SetPartida take.
  if (const CMsb* pPartidas = p->GetTagged("PARTIDAS")) {
    for (int32_t i = 0; i < pPartidas->GetNumIndexed(); ++i) {
      const CMsb* s = pPartidas->GetIndexed(i);
      if (!s) continue;
      AnadePartida(TextoDef(s, "NAME", "").c_str(), TextoDef(s, "DATE", "").c_str(), TextoDef(s, "TIMER", "").c_str());
    }
  }
  // Every profile has its ten slots (files of older writers may list fewer).
  while (m_Partidas.size() < NUM_SLOTS) m_Partidas.emplace_back();
  m_bInicializado = true;
  return 0;
}

// Writes one bracketed record with the keys that Lee looks up; a key renamed here must be renamed
// there as well. The stream stays open, since Perfiles::Graba owns it and writes the enclosing
// list.
void CPerfil::Graba(CStream* f) const {
  f->EscribeLinea("    [");
  f->EscribeLinea(("      .NAME " + Comillas(m_sNombre)).c_str());
  f->EscribeLinea(("      .ID " + std::to_string(m_iId)).c_str());
  // The field is public and may hold a value from outside SetDificultad, so the index is capped at
  // 2 to stay inside the name table.
  f->EscribeLinea((std::string("      .DIFICULTAD ") + kNombresDificultad[std::min(m_uDificultad, 2u)]).c_str());
  f->EscribeLinea("      .MISIONES");
  f->EscribeLinea("      (");
  for (const TMisionPerfil& m : m_Misiones)
    f->EscribeLinea(("        [ .NAME " + PalabraOComillas(m.sNombre) + " .DIRECTORIO " +
                     PalabraOComillas(m.sDirectorio) + " .PUNTOS ( " +
                     std::to_string(m.iPuntos) + " ) ]")
                        .c_str());
  f->EscribeLinea("      )");
  f->EscribeLinea("      .PARTIDAS");
  f->EscribeLinea("      (");
  for (const TPartidaGuardada& s : m_Partidas)
    f->EscribeLinea(("        [ .NAME " + Comillas(s.sNombre) + " .DATE " + Comillas(s.sFecha) + " .TIMER " +
                     Comillas(s.sHora) + " ]")
                        .c_str());
  f->EscribeLinea("      )");
  f->EscribeLinea("    ]");
}

// Appends without looking for a duplicate; callers that must not repeat a mission ask BuscaMision
// first. Null texts become empty.
void CPerfil::AnadeMision(const char* szDirectorio, const char* szNombre, int32_t iPuntos) {
  m_Misiones.push_back(TMisionPerfil{szNombre ? szNombre : "", szDirectorio ? szDirectorio : "", iPuntos});
}

void CPerfil::AnadePrimeraMision() {
  const TMisionCampaign* m = g_pCampaign ? g_pCampaign->GetMision(0) : nullptr;
  if (m) AnadeMision(m->sDirectorio.c_str(), m->sNombre.c_str(), 0);
}

void CPerfil::AnadeSlotsVacios() {
  for (int32_t i = 0; i < NUM_SLOTS; ++i) m_Partidas.emplace_back();
}

void CPerfil::AnadePartida(const char* szNombre, const char* szFecha, const char* szHora) {
  // The arguments come as name, date, time, but the struct declares the time before the date,
  // hence the swapped order in the initializer.
  m_Partidas.push_back(TPartidaGuardada{Limpia(szNombre), Limpia(szHora), Limpia(szFecha)});
}

// Name and directory must both match, ignoring case. The pointer refers to an element of the
// vector, so a later AnadeMision may invalidate it.
TMisionPerfil* CPerfil::BuscaMision(const char* szNombre, const char* szDirectorio) {
  for (TMisionPerfil& m : m_Misiones)
    if (IgualesSinCaso(m.sNombre.c_str(), szNombre) && IgualesSinCaso(m.sDirectorio.c_str(), szDirectorio)) return &m;
  return nullptr;
}

// The bound is the real size of the list, so a slot outside it gives null rather than a new entry.
TPartidaGuardada* CPerfil::GetPartida(int32_t iSlot) {
  return iSlot >= 0 && iSlot < static_cast<int32_t>(m_Partidas.size()) ? &m_Partidas[size_t(iSlot)] : nullptr;
}

void CPerfil::SetPartida(int32_t iSlot, const char* szNombre, const char* szFecha, const char* szHora) {
  if (TPartidaGuardada* s = GetPartida(iSlot)) *s = TPartidaGuardada{Limpia(szNombre), Limpia(szHora), Limpia(szFecha)};
}

void CPerfil::SetNombre(const char* szNombre) { m_sNombre = Limpia(szNombre); }

// False covers both a refused level and one already set, which lets SetDificultadPerfil skip
// writing the file. The range is tested again after the assertion, before the field is touched.
bool CPerfil::SetDificultad(uint32_t uDif) {
  ASSERTGLOG(uDif<CANT_NIVELES_DIFICULTAD);
  if (uDif >= CANT_NIVELES_DIFICULTAD || uDif == m_uDificultad) return false;
  m_uDificultad = uDif;
  return true;
}

void CPerfil::Termina() {
  m_sNombre.clear();
  m_Misiones.clear();
  m_Partidas.clear();
  m_iId = -1;
  m_uDificultad = 1;
  m_bInicializado = false;
}

// ---- Perfiles ----

int32_t Perfiles::Carga() {
  // Drops earlier profiles first, so Carga can be called again to reload.
  Termina();
  const int32_t r = Lee();
  if (r == 1) {
    GLOG("ERR: %s\n", kDefectuoso);
    FatalError(kDefectuoso);
  }
  // Nothing could be opened, so the first profile is built here. For a missing file the counter is
  // 0: the profile gets id 0 and the file is saved with IDLASTUSER 1.
  if (r == 2) {
    auto p = std::make_unique<CPerfil>();
    p->m_sNombre = Limpia(NombrePorDefecto());
    p->m_iId = m_iIdSiguiente++;
    p->AnadePrimeraMision();
    p->AnadeSlotsVacios();
    p->m_bInicializado = true;
    m_Perfiles.push_back(std::move(p));
    Graba();
  }
  m_bInicializado = true;
  return 0;
}

int32_t Perfiles::Lee() {
  // A missing file is the first run, not an error to log.
  if (g_pGestorFicheros && g_pGestorFicheros->GetAttributes(FICHERO) == INVALID_FILE_ATTRIBUTES) {
    LeeDe(nullptr);
    return 2;
  }
  // LeeDe copies the texts and numbers it needs into the profiles, so the document can be closed
  // right after it.
  CFicheroMsb* pDoc = g_pGestorMsb ? g_pGestorMsb->LoadFile(FICHERO) : nullptr;
  const int32_t r = LeeDe(pDoc && pDoc->EsValido() ? pDoc->GetRaiz() : nullptr);
  if (pDoc) g_pGestorMsb->Close(pDoc);
  if (r == 0) return 0;
  // The load gave no profile. Opening the file tells the two causes apart: if it opens, its
  // content is at fault and the result is 1; if not, the result is 2 and Carga creates the
  // default.
  CStream* pStream = g_pGestorFicheros ? g_pGestorFicheros->Open(FICHERO, CStream::MODO_LECTURA, false) : nullptr;
  if (!pStream) return 2;
  CGestorFicheros::Close(pStream);
  return 1;
}

// Resets everything before looking at the root, so a null root leaves no profiles and the counter
// at 0. With IDLASTUSER 3 and profiles 0 and 7 the next id becomes max(3, 8) = 8.
int32_t Perfiles::LeeDe(const CMsb* pRaiz) {
  m_Perfiles.clear();
  m_iIdSiguiente = 0;
  m_uDificultad = 1;
  if (!pRaiz) return 1;
  // A next id that cannot be handed out (negative, or the largest) is taken from the profiles.
  const int32_t iSiguiente = pRaiz->GetIntDef("IDLASTUSER", 0);
  m_iIdSiguiente = iSiguiente >= 0 && iSiguiente < INT32_MAX ? iSiguiente : 0;
  const int32_t iDif = pRaiz->GetIntDef("DIFICULTAD", 1);
  m_uDificultad = iDif >= 0 && iDif < int32_t{CANT_NIVELES_DIFICULTAD} ? uint32_t(iDif) : 1;
  if (const CMsb* pUsers = pRaiz->GetTagged("USERS"))
    for (int32_t i = 0; i < pUsers->GetNumIndexed(); ++i)
      if (const CMsb* p = pUsers->GetIndexed(i)) LeePerfil(p);
  // A file whose next id lags behind its profiles would hand out an id twice.
  if (!m_Perfiles.empty()) m_iIdSiguiente = std::max(m_iIdSiguiente, GetIdMaximo() + 1);
  return m_Perfiles.empty() ? 1 : 0;
}

// The profile joins the list only after a successful read, so a bad record is dropped without
// affecting the others.
bool Perfiles::LeePerfil(const CMsb* pRegistro) {
  auto p = std::make_unique<CPerfil>();
  if (p->Lee(pRegistro) != 0) return false;
  m_Perfiles.push_back(std::move(p));
  return true;
}

void Perfiles::Graba() const {
  if (!g_pGestorFicheros) return;
  // The text goes to a side file first, so the old profiles remain in place until the new ones
  // have been written out and closed.
  const std::string temporal = std::string(FICHERO) + ".TMP";
  CStream* f = g_pGestorFicheros->Open(temporal.c_str(), CStream::MODO_ESCRITURA, true);
  if (!f) return;
  f->EscribeLinea("[");
  f->EscribeLinea(("  .IDLASTUSER " + std::to_string(m_iIdSiguiente)).c_str());
  f->EscribeLinea(("  .DIFICULTAD " + std::to_string(m_uDificultad)).c_str());
  f->EscribeLinea("  .USERS");
  f->EscribeLinea("  (");
  for (const auto& p : m_Perfiles) p->Graba(f);
  f->EscribeLinea("  )");
  f->EscribeLinea("]");
  CGestorFicheros::Close(f);
  const uint32_t uAtributos = g_pGestorFicheros->GetAttributes(FICHERO);
  // The invalid value has every bit set, so it must be ruled out before the read-only bit is
  // tested; otherwise a missing file would look read-only.
  if (uAtributos != INVALID_FILE_ATTRIBUTES && (uAtributos & FILE_ATTRIBUTE_READONLY))
    g_pGestorFicheros->SetNormalAttributes(FICHERO);
  g_pGestorFicheros->Renombra(temporal.c_str(), FICHERO);
}

void Perfiles::Termina() {
  m_Perfiles.clear();
  m_iIdSiguiente = 0;
  m_uDificultad = 1;
  m_bInicializado = false;
}

// The object belongs to this class. Because the list holds unique_ptr, the pointer survives the
// addition of other profiles, but not the deletion of this one or a reload.
CPerfil* Perfiles::GetPerfil(int32_t iId) {
  for (const auto& p : m_Perfiles)
    if (p->m_iId == iId) return p.get();
  return nullptr;
}

// The index is the position in the list, not the id; deleting a profile shifts the ones after it.
CPerfil* Perfiles::GetPerfilPorIndice(int32_t i) {
  return i >= 0 && i < GetNumPerfiles() ? m_Perfiles[size_t(i)].get() : nullptr;
}

int32_t Perfiles::GetIdMaximo() const {
  // Starting at -1 makes the next id 0 when there are no profiles.
  int32_t iMax = -1;
  for (const auto& p : m_Perfiles) iMax = std::max(iMax, p->m_iId);
  return iMax;
}

int32_t Perfiles::CreaPerfil(const char* szNombre) {
  auto p = std::make_unique<CPerfil>();
  p->SetNombre(szNombre);
  p->m_iId = m_iIdSiguiente++;
  p->AnadePrimeraMision();
  p->AnadeSlotsVacios();
  p->m_bInicializado = true;
  // The id is copied out beforehand because p is null once it has been moved into the list.
  const int32_t iId = p->m_iId;
  m_Perfiles.push_back(std::move(p));
  Graba();
  return iId;
}

void Perfiles::BorraPerfil(int32_t iId) {
  std::erase_if(m_Perfiles, [iId](const std::unique_ptr<CPerfil>& p) { return p->m_iId == iId; });
  // The counter is derived again, so a freed top id is reused: from 0, 1, 2, deleting 2 makes the
  // next id 2, while deleting 1 leaves it at 3.
  m_iIdSiguiente = GetIdMaximo() + 1;
  Graba();
}

void Perfiles::RenombraPerfil(int32_t iId, const char* szNombre) {
  if (CPerfil* p = GetPerfil(iId)) p->SetNombre(szNombre);
  Graba();
}

void Perfiles::SetDificultadPerfil(int32_t iId, uint32_t uDif) {
  CPerfil* p = GetPerfil(iId);
  if (p && p->SetDificultad(uDif)) Graba();
}

// Sets the level kept for the whole file; the levels of the individual profiles are not touched.
// An unchanged value does not rewrite the file.
void Perfiles::SetDificultad(uint32_t uDif) {
  ASSERTGLOG(uDif<CANT_NIVELES_DIFICULTAD);
  if (uDif >= CANT_NIVELES_DIFICULTAD || uDif == m_uDificultad) return;
  m_uDificultad = uDif;
  Graba();
}

void Perfiles::RegistraMision(int32_t iId, const char* szDirectorio, const char* szNombre) {
  CPerfil* p = GetPerfil(iId);
  if (!p || !szDirectorio || !szNombre || p->BuscaMision(szNombre, szDirectorio)) return;
  // Only missions listed in the campaign are recorded; a negative index means that it does not
  // have this one.
  if (!g_pCampaign || g_pCampaign->BuscaMision(szNombre, szDirectorio) < 0) return;
  p->AnadeMision(szDirectorio, szNombre, 0);
  Graba();
}

// Stores the result of a finished mission and opens the next. Points only go up: with 300 stored,
// 200 leaves 300 and 450 replaces it. The next mission is added with 0 points unless the profile
// already has it or either of its texts is null.
void Perfiles::CompletaMision(int32_t iId, const char* szDirectorio, const char* szNombre, int32_t iPuntos,
                              const char* szDirSiguiente, const char* szNombreSiguiente) {
  if (CPerfil* p = GetPerfil(iId); p && szDirectorio && szNombre) {
    if (TMisionPerfil* m = p->BuscaMision(szNombre, szDirectorio))
      m->iPuntos = std::max(m->iPuntos, iPuntos);
    else
      p->AnadeMision(szDirectorio, szNombre, iPuntos);
    if (szDirSiguiente && szNombreSiguiente && !p->BuscaMision(szNombreSiguiente, szDirSiguiente))
      p->AnadeMision(szDirSiguiente, szNombreSiguiente, 0);
  }
  Graba();
}

void Perfiles::SetPartida(int32_t iId, int32_t iSlot, const char* szNombre, const char* szFecha,
                          const char* szHora) {
  // An unknown id or a slot out of range changes nothing, though the file is still rewritten.
  if (CPerfil* p = GetPerfil(iId)) p->SetPartida(iSlot, szNombre, szFecha, szHora);
  Graba();
}
