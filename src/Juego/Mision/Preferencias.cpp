/*
 * Holds the game's settings, with their defaults, and keeps them in a text configuration file.
 * Carga restores the defaults, creates the file if it is missing and lets Lee overlay the values
 * found; if reading fails, it writes the file anew and tries once more. Texto produces the
 * complete file from the fields and Graba puts it on disk through a temporary file. Most setters
 * only mark the object as changed, and Termina, which the destructor also calls, saves the marked
 * changes. A key therefore has to be handled in both Lee and Texto to survive a restart.
 */
#include "Juego/Mision/Preferencias.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Stream.h"
#include "Base/Texto.h"
#include "Juego/Mision/Juego.h"

Preferencias* g_pPreferencias = nullptr;

namespace {

// One quality preset: its text identifier and the four switches that SetNivel copies into the
// preferences.
struct TFilaNivel {
  const char* szTexto;
  bool bEfectosAtmosfericos, bZoomGuai, bCaras3D, bFrameadoAdaptativo;
};
// The row number is the level. PBAJ turns all four switches off, PMED turns on the last two, and
// PALT turns on the first three but not adaptive framing.
constexpr TFilaNivel kNiveles[Preferencias::MAX_NIVEL + 1] = {
    {"PBAJ", false, false, false, false},
    {"PMED", false, false, true, true},
    {"PALT", true, true, true, false},
};

struct TModoVideo {
  int32_t iAncho, iAlto;
};
// The position is the number stored as MODOVIDEO, so reordering the rows would change the meaning
// of existing files.
constexpr TModoVideo kModosVideo[Preferencias::MAX_MODO_VIDEO + 1] = {
    {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};


// The text of a value that reads back as one token: bare when it is a plain word, else quoted with
// the bytes a quoted string cannot hold (the quote, control bytes, line ends) made blanks.
std::string Valor(std::string_view s) {
  // Brackets, quotes, the hash sign, blanks and control bytes rule out a bare word. Taking the
  // byte as unsigned lets those above 0x7F through instead of seeing them as negative.
  auto esPalabra = [](unsigned char c) {
    return c > 0x20 && c != '"' && c != '#' && c != '(' && c != ')' && c != '[' && c != ']';
  };
  // A leading dot would look like a key such as .NIVEL, so such a text is quoted, as are an empty
  // one and one that starts with a slash. M1 stays bare; "M 1" needs its quotes.
  const bool bDesnudo = !s.empty() && s.front() != '.' && s.front() != '/' &&
                        std::all_of(s.begin(), s.end(), [&](char c) { return esPalabra(static_cast<unsigned char>(c)); });
  if (bDesnudo) return std::string(s);
  std::string r = "\"";
  for (char c : s) r += (static_cast<unsigned char>(c) < 0x20 || c == '"') ? ' ' : c;
  return r + "\"";
}

// "%f" without the locale: six decimals.
std::string Decimal(float f) {
  // The longest float has 39 digits before the point, so with sign, point and six decimals it
  // takes 47 characters and always fits.
  char sz[64];
  const auto res = std::to_chars(sz, sz + sizeof(sz), static_cast<double>(f), std::chars_format::fixed, 6);
  // to_chars writes no terminator; res.ptr marks the end. A value of 0.5 becomes 0.500000.
  return std::string(sz, res.ptr);
}

// Collects the file's text in memory, ending each line with CR and LF. Booleans go through Entero
// and come out as 0 or 1, so Entero(".CACHE", true) adds ".CACHE 1".
class CLineas {
 public:
  void Linea(std::string_view s) { m_Texto.append(s).append("\r\n"); }
  void Entero(std::string_view szPrefijo, int32_t i) { Linea(std::string(szPrefijo) + " " + std::to_string(i)); }
  void Real(std::string_view szPrefijo, float f) { Linea(std::string(szPrefijo) + " " + Decimal(f)); }
  std::string m_Texto;
};

// Up to n bytes of a string value of the document into a fixed buffer.
void Cadena(const CMsb* pNodo, char* szBuffer, int32_t iLong) {
  // Without a node the buffer keeps its content, which is how an absent LIMITAR_A_ITEM preserves
  // the current value. The length passed in is the whole buffer, terminator included.
  if (pNodo) pNodo->GetString(szBuffer, iLong);
}

std::string CadenaCortada(const CMsb* pNodo, int32_t iMax) {
  // One byte more than the limit for the terminator, and zeroed, so a null node gives an empty
  // string.
  std::vector<char> buffer(size_t(iMax) + 1, '\0');
  Cadena(pNodo, buffer.data(), iMax + 1);
  return std::string(buffer.data());
}

// Both names are cut to the same length before comparing, ignoring case. Without that, a name
// longer than LONG_NOMBRE would not match its own shortened entry, and SetAtajoEscenariosMision
// would add it again on each call.
bool NombresIguales(const char* a, const char* b) {
  char szA[Preferencias::LONG_NOMBRE + 1], szB[Preferencias::LONG_NOMBRE + 1];
  CopiaCortada(szA, sizeof(szA), a);
  CopiaCortada(szB, sizeof(szB), b);
  return IgualesSinCaso(szA, szB);
}

}  // namespace

// The name is made up on the first call and kept until the program ends, so the calls within Graba
// all refer to the same file. The number lies between 0 and 99999.
const char* Preferencias::FicheroTemporal() {
  static const std::string s = "OUTPUT\\VELTA" + std::to_string(std::random_device{}() % 100000u) + ".TMP";
  return s.c_str();
}

Preferencias::Preferencias() = default;

Preferencias::~Preferencias() { Termina(); }

void Preferencias::PonPorDefecto() {
  // The assignment replaces every field, this flag included; it is put back because returning to
  // the defaults does not change whether the object has been loaded.
  const bool bInicializado = m_bInicializado;
  *this = Preferencias();
  m_bInicializado = bInicializado;
}

// A mode outside the table falls back to the first row: mode 2 gives 1024, mode -1 gives 640.
int32_t Preferencias::AnchoDeModoVideo(int32_t iModo) {
  return (iModo >= 0 && iModo <= MAX_MODO_VIDEO) ? kModosVideo[iModo].iAncho : kModosVideo[0].iAncho;
}

int32_t Preferencias::AltoDeModoVideo(int32_t iModo) {
  return (iModo >= 0 && iModo <= MAX_MODO_VIDEO) ? kModosVideo[iModo].iAlto : kModosVideo[0].iAlto;
}

void Preferencias::SetModoVideo(int32_t iModo) {
  // An out-of-range mode is moved to the nearest valid one, so -3 is stored as 0. Unlike the
  // setters that only mark a change, this one writes the file at once.
  m_iModoVideo = std::clamp(iModo, 0, MAX_MODO_VIDEO);
  Graba();
}

// Applies a preset by overwriting the four switches, whatever they were set to before. A level
// outside the table is ignored rather than clamped, and the file is not written until a later
// Graba.
void Preferencias::SetNivel(int32_t iNivel) {
  if (iNivel < 0 || iNivel > MAX_NIVEL) return;
  m_iNivel = iNivel;
  const TFilaNivel& f = kNiveles[iNivel];
  m_bEfectosAtmosfericos = f.bEfectosAtmosfericos;
  m_bZoomGuai = f.bZoomGuai;
  m_bCaras3D = f.bCaras3D;
  m_bFrameadoAdaptativo = f.bFrameadoAdaptativo;
  m_bCambiado = true;
}

const char* Preferencias::GetTextoNivel(int32_t iNivel) {
  return (iNivel >= 0 && iNivel <= MAX_NIVEL) ? kNiveles[iNivel].szTexto : nullptr;
}

void Preferencias::SetPintarSonidos(bool b) {
  m_bPintarSonidos = b;
  // The painter is created the first time it is needed, and only if a game exists. Turning the
  // option off leaves it in place.
  if (b && g_pJuego && !g_pJuego->GetPintorOndas()) g_pJuego->CreaPintorOndas();
  m_bCambiado = true;
}

void Preferencias::SetZoomOutAtajoEscenarios(int32_t iValor) {
  // Returning early keeps an unchanged value from causing a save in Termina.
  if (iValor == m_iZoomOutAtajoEscenarios) return;
  m_iZoomOutAtajoEscenarios = iValor;
  m_bCambiado = true;
}

// The pointer refers to an element of the list and is good only until an entry is added or the
// list is cleared.
const TAtajoEscenariosMision* Preferencias::BuscaAtajoEscenariosMision(const char* szNombre) const {
  for (const TAtajoEscenariosMision& a : m_AtajosEscenarios)
    if (NombresIguales(a.szNombre, szNombre)) return &a;
  return nullptr;
}

int32_t Preferencias::GetAtajoEscenariosMision(const char* szNombre) const {
  const TAtajoEscenariosMision* p = BuscaAtajoEscenariosMision(szNombre);
  // An unknown mission gives 0, the same as one stored with 0; use BuscaAtajoEscenariosMision to
  // tell them apart.
  return p ? p->iValor : 0;
}

void Preferencias::SetAtajoEscenariosMision(const char* szNombre, int32_t iValor) {
  // The search is a const method, but the entry belongs to this non-const object, so removing the
  // const is legitimate. A known mission is updated in place, which keeps one entry per name.
  if (auto* p = const_cast<TAtajoEscenariosMision*>(BuscaAtajoEscenariosMision(szNombre))) {
    p->iValor = iValor;
  } else {
    TAtajoEscenariosMision a;
    CopiaCortada(a.szNombre, sizeof(a.szNombre), szNombre);
    a.iValor = iValor;
    m_AtajosEscenarios.push_back(a);
  }
  m_bCambiado = true;
}

// Overlays the file on the current values: nearly every key uses the present field as its default,
// so an absent one changes nothing. The failing returns all come before the first field is
// touched. Fields are set directly, without the setters, so reading does not mark the object as
// changed.
int32_t Preferencias::Lee() {
  if (!g_pGestorMsb) return 1;
  char szFichero[64];
  std::snprintf(szFichero, sizeof(szFichero), "%s%s", CARPETA, NOMBRE);
  CFicheroMsb* pDoc = g_pGestorMsb->LoadFile(szFichero);
  if (!pDoc) return 1;
  const CMsb* r = pDoc->GetRaiz();
  // A document without a root still has to be closed before leaving.
  if (!r) {
    g_pGestorMsb->Close(pDoc);
    return 1;
  }
  if (const CMsb* q = r->GetTagged("QUORV")) {
    // The four switches are read one by one and NIVEL separately, without applying the preset, so
    // a file may combine a level with switches that differ from its row.
    m_bEfectosAtmosfericos = q->GetBoolDef("EFECTOS_ATMOSFERICOS", m_bEfectosAtmosfericos);
    m_bZoomGuai = q->GetBoolDef("ZOOM_GUAI", m_bZoomGuai);
    m_bCaras3D = q->GetBoolDef("CARAS3D", m_bCaras3D);
    m_bFrameadoAdaptativo = q->GetBoolDef("FRAMEADO_ADAPTATIVO", m_bFrameadoAdaptativo);
    // The options menu indexes its level table with it.
    m_iNivel = std::clamp(q->GetIntDef("NIVEL", m_iNivel), 0, MAX_NIVEL);
  }
  if (const CMsb* i = r->GetTagged("INFORED")) {
    m_bVolcado = i->GetBoolDef("VOLCADO", m_bVolcado);
    m_bBichosDespiertos = i->GetBoolDef("BICHOS_DESPIERTOS", m_bBichosDespiertos);
    m_bAliadosControlados = i->GetBoolDef("ALIADOS_CONTROLADOS", m_bAliadosControlados);
    m_bResumenBichos = i->GetBoolDef("RESUMEN_BICHOS", m_bResumenBichos);
    m_bComprobarCRC = i->GetBoolDef("COMPROBAR_CRC", m_bComprobarCRC);
    m_bTodoEnCargaPartida = i->GetBoolDef("TODO_EN_CARGA_PARTIDA", m_bTodoEnCargaPartida);
    m_bLimitarItemDebug = i->GetBoolDef("LIMITAR_ITEM_DEBUG", m_bLimitarItemDebug);
    Cadena(i->GetTagged("LIMITAR_A_ITEM"), m_szLimitarAItem, sizeof(m_szLimitarAItem));
    // A list in the file replaces the current one, even when empty; an absent list keeps it.
    if (const CMsb* l = i->GetTagged("BICHOS_ADICIONALES")) {
      m_BichosAdicionales.clear();
      for (int32_t k = 0; k < l->GetNumIndexed(); ++k)
        m_BichosAdicionales.push_back(CadenaCortada(l->GetIndexed(k), LONG_NOMBRE));
    }
    m_bProbandoRedEnUnSoloOrdenata = i->GetBoolDef("PROBANDO_RED_EN_UN_SOLO_ORDENATA", m_bProbandoRedEnUnSoloOrdenata);
    m_bRemota = i->GetBoolDef("REMOTA", m_bRemota);
  }
  if (const CMsb* s = r->GetTagged("SONIDOS")) {
    m_bQualitySound = s->GetBoolDef("QUALITYSOUND", m_bQualitySound);
    m_bMusicaJuego = s->GetBoolDef("MUSICAJUEGO", m_bMusicaJuego);
    m_fVolMusicaJuego = s->GetFloatDef("VOLMUSICAJUEGO", m_fVolMusicaJuego);
    m_fVolEfectosJuego = s->GetFloatDef("VOLEFECTOSJUEGO", m_fVolEfectosJuego);
    m_fVolGeneral = s->GetFloatDef("VOLGENERAL", m_fVolGeneral);
    m_fVolAllied = s->GetFloatDef("VOLALLIED", m_fVolAllied);
    m_fVolBriefing = s->GetFloatDef("VOLBRIEFING", m_fVolBriefing);
  }
  // Pairs a key with a pointer to the member it fills, so that one loop can read all the plain
  // top-level booleans.
  struct TBool {
    const char* szTag;
    bool Preferencias::*pCampo;
  };
  // A boolean added here also needs its line in Texto, or its value is lost the next time the file
  // is written.
  static constexpr TBool kBooleanos[] = {
      {"TOOLTIP", &Preferencias::m_bTooltip},
      {"INFOVUELTAPROGRAMAENROLLING", &Preferencias::m_bInfoVueltaProgramaEnRolling},
      {"PINTARSONIDOS", &Preferencias::m_bPintarSonidos},
      {"ESPECIAL", &Preferencias::m_bEspecial},
      {"AVISA_LIMITE_MASCARAS_SOBREPASADO", &Preferencias::m_bAvisaLimiteMascaras},
      {"CIRCULOSSELECCION", &Preferencias::m_bCirculosSeleccion},
      {"INVULNERABLEINVISIBLE", &Preferencias::m_bInvulnerableInvisible},
      {"CARGADINAMICA", &Preferencias::m_bCargaDinamica},
      {"CARGADINAMICA_ESCENARIOS3D", &Preferencias::m_bCargaDinamicaEscenarios3D},
      {"BICHOS_FIJA_ESCENARIOS3D_ENMEM", &Preferencias::m_bBichosFijaEscenarios3DEnMem},
      {"GESTION_DINAMICA_VOLSCOMP", &Preferencias::m_bGestionDinamicaVolsComp},
      {"GENERAR_TODOS_VOLSCOMP_CAMARA", &Preferencias::m_bGenerarTodosVolsCompCamara},
      {"CARGADINAMICA_MASKSVOL", &Preferencias::m_bCargaDinamicaMasksVol},
      {"CAMARAVISOR", &Preferencias::m_bCamaraVisor},
      {"NOVIOLETAS", &Preferencias::m_bNoVioletas},
      {"CACHE", &Preferencias::m_bCache},
      {"COMPRESION_ANIMACIONES", &Preferencias::m_bCompresionAnimaciones},
      {"ELIMINA_MATERIALES_REDUNDANTES", &Preferencias::m_bEliminaMaterialesRedundantes},
      {"PERMITEVISTASALEMANES", &Preferencias::m_bPermiteVistasAlemanes},
      {"MARGENES_UNLOCK", &Preferencias::m_bMargenesUnlock},
  };
  for (const TBool& b : kBooleanos) this->*b.pCampo = r->GetBoolDef(b.szTag, this->*b.pCampo);
  m_iZoomOutAtajoEscenarios = r->GetIntDef("ZOOMOUT_ATAJOESCENARIOS", m_iZoomOutAtajoEscenarios);
  m_iTipoCPU = r->GetIntDef("TIPOCPU", m_iTipoCPU);
  // A file without the key turns rolling in a window off.
  m_bRollingEnVentana = r->GetBoolDef("ROLLING_EN_VENTANA", false);
  // Numbers that serve as sizes or table indexes are forced into range here, since the file can be
  // edited by hand. A MEGACACHE of -5, for example, becomes 0.
  m_iNumEntradasCache = std::clamp(r->GetIntDef("NUMENTRADASCACHE", m_iNumEntradasCache), 0, MAX_ENTRADAS_CACHE);
  m_iMegaCache = std::max(r->GetIntDef("MEGACACHE", m_iMegaCache), 0);
  m_iModoVideo = std::clamp(r->GetIntDef("MODOVIDEO", m_iModoVideo), 0, MAX_MODO_VIDEO);
  if (const CMsb* l = r->GetTagged("ROLLINGDEMO")) {
    // Remembers that the key was there even if its list is empty, so that Texto writes it back.
    m_bHayRollingDemos = true;
    m_RollingDemos.clear();
    for (int32_t k = 0; k < l->GetNumIndexed(); ++k) {
      const CMsb* e = l->GetIndexed(k);
      TRollingDemo d;
      if (e) {
        d.szFichero = CadenaCortada(e->GetTagged("FILE"), LONG_FICHERO_ROLLING);
        d.bDrawCursor = e->GetBoolDef("DRAWCURSOR", false);
        d.bNoDrawTerminal = e->GetBoolDef("NODRAWTERMINAL", false);
      }
      m_RollingDemos.push_back(std::move(d));
    }
  }
  // Accepted only with exactly four numbers; with another count both the flag and the values stay
  // as they were.
  if (const CMsb* l = r->GetTagged("ESCRITORIO_FORMATO_LIBRE"); l && l->GetNumIndexed() == 4) {
    m_bEscritorioFormatoLibre = true;
    for (int32_t k = 0; k < 4; ++k) m_aEscritorioFormatoLibre[size_t(k)] = l->GetIndexed(k)->GetInt();
  }
  // Entries are appended, not merged, so the list must be empty beforehand, as PonPorDefecto
  // leaves it in Carga. An entry that is not a pair of name and value is skipped.
  if (const CMsb* l = r->GetTagged("DAT_ATAJOS_ESCENARIOS_POR_MISION")) {
    for (int32_t k = 0; k < l->GetNumIndexed(); ++k) {
      const CMsb* e = l->GetIndexed(k);
      if (!e || e->GetNumIndexed() != 2) continue;
      TAtajoEscenariosMision a;
      Cadena(e->GetIndexed(0), a.szNombre, sizeof(a.szNombre));
      a.iValor = e->GetIndexed(1)->GetInt();
      m_AtajosEscenarios.push_back(a);
    }
  }
  // The nodes belong to the document, so it is closed only after the last value has been copied
  // out.
  g_pGestorMsb->Close(pDoc);
  return 0;
}

// A missing file is a first start, not a damaged one: the defaults are written and said once.
// A file that exists and cannot be read is recreated with the two assertions.
int32_t Preferencias::Carga() {
  // Saves pending changes of an earlier load before the defaults overwrite them.
  if (m_bInicializado) Termina();
  PonPorDefecto();
  if (g_pGestorFicheros && g_pGestorMsb) {
    char szFichero[64];
    std::snprintf(szFichero, sizeof(szFichero), "%s%s", CARPETA, NOMBRE);
    if (g_pGestorFicheros->GetAttributes(szFichero) == INVALID_FILE_ATTRIBUTES) {
      GLOG("INF: No hay %s: se crea con los valores por defecto\n", szFichero);
      // Writing the defaults first lets the Lee below follow the ordinary path, without the
      // assertions meant for a damaged file.
      Graba();
    }
  }
  if (Lee() != 0) {
    ASSERTGLOG(false, "OJO, HA HABIDO UN ERROR AL LEER EL VELTA.CFG Y SE VA A RECREAR EL FICHERO. SI NO QUIERES QUE ESO OCURRA, PULSA ANULAR. CLARO QUE SI ESTO PASA EN RELIS, LO LLEVAS CLARO, MAJETE\n");
    // The failed Lee left the fields alone, so what gets written here are the defaults.
    Graba();
    // A second failure is asserted but does not stop the start: the object counts as loaded, runs
    // on the defaults, and the result is still 0.
    const int32_t err = Lee();
    ASSERTGLOG(err == 0, "DESPUES DE HABER INTENTADO RECREAR EL VELTA.CFG SIGUE PRODUCIENDOSE UN ERROR EN LA CARGA. PROBABLEMENTE HAY ALGO MAL EN EL SAVE() DEL PREFERENCIAS. O ALGO.\n");
  }
  m_bInicializado = true;
  return 0;
}

// Builds the whole file in memory with the keys and nesting that Lee expects. Lee finds values by
// key, so the order of the lines is free, but the brackets must balance: square ones enclose keyed
// records, round ones enclose lists.
std::string Preferencias::Texto() const {
  CLineas f;
  f.Linea("[");
  f.Linea("  .QUORV");
  f.Linea("  [");
  f.Entero("    .CARAS3D", m_bCaras3D);
  f.Entero("    .EFECTOS_ATMOSFERICOS", m_bEfectosAtmosfericos);
  f.Entero("    .ZOOM_GUAI", m_bZoomGuai);
  f.Entero("    .FRAMEADO_ADAPTATIVO", m_bFrameadoAdaptativo);
  f.Entero("    .NIVEL", m_iNivel);
  f.Linea("  ]");
  f.Linea("  .INFORED");
  f.Linea("  [");
  f.Entero("    .VOLCADO", m_bVolcado);
  f.Entero("    .BICHOS_DESPIERTOS", m_bBichosDespiertos);
  f.Entero("    .ALIADOS_CONTROLADOS", m_bAliadosControlados);
  f.Entero("    .RESUMEN_BICHOS", m_bResumenBichos);
  f.Entero("    .COMPROBAR_CRC", m_bComprobarCRC);
  f.Entero("    .TODO_EN_CARGA_PARTIDA", m_bTodoEnCargaPartida);
  f.Entero("    .LIMITAR_ITEM_DEBUG", m_bLimitarItemDebug);
  // Free texts go through Valor, since a blank or a bracket in them would otherwise split the
  // value or end the list.
  f.Linea("    .LIMITAR_A_ITEM " + Valor(m_szLimitarAItem));
  f.Linea("    .BICHOS_ADICIONALES");
  f.Linea("    (");
  for (const std::string& s : m_BichosAdicionales) f.Linea("       " + Valor(s));
  f.Linea("    )");
  f.Entero("    .REMOTA", m_bRemota);
  f.Entero("    .PROBANDO_RED_EN_UN_SOLO_ORDENATA", m_bProbandoRedEnUnSoloOrdenata);
  f.Linea("  ]");
  f.Linea("  .SONIDOS");
  f.Linea("  [");
  f.Entero("    .MUSICAJUEGO", m_bMusicaJuego);
  f.Entero("    .QUALITYSOUND", m_bQualitySound);
  f.Real("    .VOLMUSICAJUEGO", m_fVolMusicaJuego);
  f.Real("    .VOLEFECTOSJUEGO", m_fVolEfectosJuego);
  f.Real("    .VOLGENERAL", m_fVolGeneral);
  f.Real("    .VOLALLIED", m_fVolAllied);
  f.Real("    .VOLBRIEFING", m_fVolBriefing);
  f.Linea("  ]");
  f.Entero("  .ROLLING_EN_VENTANA", m_bRollingEnVentana);
  f.Entero("  .INFOVUELTAPROGRAMAENROLLING", m_bInfoVueltaProgramaEnRolling);
  f.Entero("  .ELIMINA_MATERIALES_REDUNDANTES", m_bEliminaMaterialesRedundantes);
  f.Entero("  .COMPRESION_ANIMACIONES", m_bCompresionAnimaciones);
  f.Entero("  .MEGACACHE", m_iMegaCache);
  // Written only when on; without the key, Lee leaves the field at its current value.
  if (m_bEspecial) f.Entero("  .ESPECIAL", 1);
  // Always written: an absent CACHE would read back as on.
  f.Entero("  .CACHE", m_bCache);
  f.Entero("  .TOOLTIP", m_bTooltip);
  f.Entero("  .PINTARSONIDOS", m_bPintarSonidos);
  f.Entero("  .MODOVIDEO", m_iModoVideo);
  f.Entero("  .CIRCULOSSELECCION", m_bCirculosSeleccion);
  f.Entero("  .INVULNERABLEINVISIBLE", m_bInvulnerableInvisible);
  f.Entero("  .TIPOCPU", m_iTipoCPU);
  f.Entero("  .CARGADINAMICA", m_bCargaDinamica);
  f.Entero("  .CARGADINAMICA_ESCENARIOS3D", m_bCargaDinamicaEscenarios3D);
  f.Entero("  .BICHOS_FIJA_ESCENARIOS3D_ENMEM", m_bBichosFijaEscenarios3DEnMem);
  f.Entero("  .GESTION_DINAMICA_VOLSCOMP", m_bGestionDinamicaVolsComp);
  f.Entero("  .GENERAR_TODOS_VOLSCOMP_CAMARA", m_bGenerarTodosVolsCompCamara);
  f.Entero("  .CARGADINAMICA_MASKSVOL", m_bCargaDinamicaMasksVol);
  f.Entero("  .CAMARAVISOR", m_bCamaraVisor);
  f.Entero("  .NOVIOLETAS", m_bNoVioletas);
  f.Entero("  .PERMITEVISTASALEMANES", m_bPermiteVistasAlemanes);
  // The flag keeps an empty list that was in the file, and the second test covers demos present
  // without the flag.
  if (m_bHayRollingDemos || !m_RollingDemos.empty()) {
    f.Linea("  .ROLLINGDEMO ");
    f.Linea("  (");
    for (const TRollingDemo& d : m_RollingDemos)
      f.Linea("     [ .FILE " + Valor(d.szFichero) + " .NODRAWTERMINAL " + std::to_string(int(d.bNoDrawTerminal)) +
              " .DRAWCURSOR " + std::to_string(int(d.bDrawCursor)) + "  ]");
    f.Linea("  )");
  }
  f.Entero("  .MARGENES_UNLOCK", m_bMargenesUnlock);
  f.Entero("  .ZOOMOUT_ATAJOESCENARIOS", m_iZoomOutAtajoEscenarios);
  // The four numbers go out in the order in which Lee stores them, and only if a layout was read
  // or set.
  if (m_bEscritorioFormatoLibre) {
    const auto& e = m_aEscritorioFormatoLibre;
    f.Linea("  .ESCRITORIO_FORMATO_LIBRE ( " + std::to_string(e[0]) + " " + std::to_string(e[1]) + " " +
            std::to_string(e[2]) + " " + std::to_string(e[3]) + " )");
  }
  // Written even when empty. A mission M1 with value 3 gives the line "( M1 3 )", the pair that
  // Lee checks for.
  f.Linea("  .DAT_ATAJOS_ESCENARIOS_POR_MISION");
  f.Linea("  (");
  for (const TAtajoEscenariosMision& a : m_AtajosEscenarios)
    f.Linea("    ( " + Valor(a.szNombre) + " " + std::to_string(a.iValor) + " )");
  f.Linea("  )");
  f.Linea("]");
  return f.m_Texto;
}

int32_t Preferencias::Graba() {
  m_bCambiado = false;
  if (!g_pGestorFicheros) return 1;
  // The text is complete before any file is touched, so the disk work is a single write.
  const std::string texto = Texto();
  g_pGestorFicheros->SetNormalAttributes(FicheroTemporal());
  CStream* pStream = g_pGestorFicheros->Open(FicheroTemporal(), CStream::MODO_ESCRITURA, true);
  bool bOk = pStream != nullptr;
  if (pStream) {
    // A short write counts as a failure, and then the rename is skipped and the previous file
    // stays as it was.
    bOk = pStream->Escribe(texto.data(), static_cast<int32_t>(texto.size())) == static_cast<int32_t>(texto.size());
    // Closed before the rename, because Windows does not normally rename a file that is still open
    // for writing.
    CGestorFicheros::Close(pStream);
  }
  if (bOk) {
    // Clears a read-only mark on the existing file, which could keep it from being replaced.
    g_pGestorFicheros->SetNormalAttributes(FICHERO);
    bOk = g_pGestorFicheros->Renombra(FicheroTemporal(), FICHERO) == 0;
  }
  if (!bOk) {
    GLOG("ERR: No se ha podido escribir %s\n", FICHERO);
    return 1;
  }
  return 0;
}

void Preferencias::Termina() {
  // An object that was never loaded has nothing worth saving, and writing it could replace a good
  // file. It also makes a second call harmless, such as the destructor's after an explicit one.
  if (!m_bInicializado) return;
  // The save has to come before the lists are cleared, since Texto reads them and would otherwise
  // write them out empty.
  if (m_bCambiado) Graba();
  m_RollingDemos.clear();
  m_AtajosEscenarios.clear();
  m_BichosAdicionales.clear();
  m_bInicializado = false;
}
