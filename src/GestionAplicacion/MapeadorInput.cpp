/*
 * Turns raw key, mouse and joystick events into logical commands through a fixed table of 135
 * event rows. Loading builds that table, reads the combinations of each command, binds commands to
 * their events and works out which extra events must be up for a combination to hold. After that
 * there are two routes: Traduce converts an arriving event into a message whose commands
 * MensajeTieneJVKey looks up, while JVKeyActiva polls the held state directly. Both depend on
 * m_bCargado, which is set at the end of a successful load. Message rows live in a temporary table
 * that is reused after LimpiaTablaTemporal.
 */
#include "GestionAplicacion/MapeadorInput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "AppWindow/ControlJoy.h"
#include "Base/Log.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"

namespace {

// One keyboard row of the event table; its position in kTeclasMapeador becomes its row number.
struct TTecla {
  const char* pszNombre;
  int32_t iCodigo;
  // A bSoloDirecto event is polled but never starts a message in Traduce; a bSoloMensaje event
  // does start one but is never polled. With neither flag, both routes may use it.
  bool bSoloDirecto, bSoloMensaje;
};

// Keyboard rows 0 to 31; the letters and digits (32 to 67) follow as generated rows.
constexpr TTecla kTeclasMapeador[] = {
    {"TAB", 9, true, false},        {"ESC", 27, false, false},     {"SUPER_O", 220, false, true},
    {"SPACE", 32, false, false},    {"PAUSE", 19, false, true},    {"EGNE", 192, false, true},
    {"F1", 112, false, true},       {"F2", 113, false, true},      {"F3", 114, false, true},
    {"F4", 115, false, true},       {"F5", 116, false, true},      {"F6", 117, false, true},
    {"F7", 118, false, true},       {"F8", 119, false, true},      {"F9", 120, false, true},
    {"F10", 121, false, false},     {"F11", 122, false, false},    {"F12", 123, false, true},
    {"SHIFT", 16, true, false},     {"CONTROL", 17, true, false},  {"ALT", 18, true, false},
    {"ADD", 107, true, false},      {"SUB", 109, true, false},     {"MULTIPLY", 106, false, false},
    {"DIVIDE", 111, false, false},  {"UP", 38, false, false},      {"DOWN", 40, false, false},
    {"LEFT", 37, false, false},     {"RIGHT", 39, false, false},   {"HOME", 36, true, false},
    {"END", 35, true, false},       {"ENTER", 13, false, false},
};
// Row numbers rest on this count: 32 keys here, 26 letters and 10 digits fill rows 0 to 67, so the
// mouse rows can begin at EVI_BMIDDLE, 68. Adding a key means moving the EVI_ row constants and
// CANT_EVENTOS_INPUT_RECONOCIDOS too.
static_assert(sizeof(kTeclasMapeador) / sizeof(*kTeclasMapeador) == 32);

// One mouse row. Unlike the keys it carries its row number, and iCodigo is the bit tested by
// BotonPulsado.
struct TBotonRaton {
  int32_t iIndice;
  const char* pszNombre;
  int32_t iCodigo;
  bool bSoloMensaje;
};
// RUP and RDOWN share code 0 with BLEFT without a clash, because message-only rows are skipped
// before EventoPulsado would read their code.
constexpr TBotonRaton kRaton[] = {{EVI_BMIDDLE, "BMIDDLE", 1, false}, {EVI_BLEFT, "BLEFT", 0, false},
                                  {EVI_DOBLE_BLEFT, "DOBLE_BLEFT", 3, true}, {EVI_BRIGHT, "BRIGHT", 2, false},
                                  {EVI_DOBLE_BRIGHT, "DOBLE_BRIGHT", 4, true}, {EVI_RUP, "RUP", 0, true},
                                  {EVI_RDOWN, "RDOWN", 0, true}};

// The first joystick row, 75, gets code 65536, and the last, 134, gets 65595. FilaDeEvento
// subtracts the same base to get back to the row.
constexpr int32_t kCodigoJoystickBase = 65461;  // row index + this = joystick event code

// Names made at start-up: letters, digits and the joystick rows.
char g_aszNombresGenerados[CANT_EVENTOS_INPUT_RECONOCIDOS][16];

// Formats into the static buffer of that row and returns it. The event table stores the pointer
// and not a copy, so a local buffer would not do; the longest names, such as SLIDER_1_DOWN with 13
// characters, fit in the 16 bytes.
const char* NombreGenerado(int32_t fila, const char* formato, int32_t a, int32_t b = 0) {
  std::snprintf(g_aszNombresGenerados[fila], sizeof(g_aszNombresGenerados[fila]), formato, a, b);
  return g_aszNombresGenerados[fila];
}

const char* NombreFichero() { return MapeadorInput::FICHERO; }

}  // namespace

// Fills the fixed part of a row and leaves its command bindings alone; clearing those is the job
// of IniciaTablaEventos.
void MapeadorInput::SetEvento(uint32_t uIndEvento, int32_t codigo, const char* nombre, int32_t dispositivo,
                              bool soloDirecto, bool soloMensaje) {
  ASSERTGLOG(uIndEvento<CANT_EVENTOS_INPUT_RECONOCIDOS);
  if (uIndEvento >= CANT_EVENTOS_INPUT_RECONOCIDOS) return;
  TInfoEventoInput& r = m_aInfoEstaticaEventosInput[uIndEvento];
  r.iCodigo = codigo;
  r.pszNombre = nombre;
  r.iDispositivo = dispositivo;
  r.bSoloDirecto = soloDirecto;
  r.bSoloMensaje = soloMensaje;
  r.iIndice = static_cast<int32_t>(uIndEvento);
}

void MapeadorInput::IniciaTablaEventos() {
  // Resetting the rows also drops the commands bound by an earlier load, which would otherwise
  // pile up towards the limit per event.
  for (auto& r : m_aInfoEstaticaEventosInput) r = TInfoEventoInput{};
  uint32_t fila = 0;
  for (const TTecla& t : kTeclasMapeador) SetEvento(fila++, t.iCodigo, t.pszNombre, DISP_TECLADO, t.bSoloDirecto, t.bSoloMensaje);
  // Letters take rows 32 to 57, with the uppercase character as key code: C is row 34, code 67.
  for (int32_t c = 'A'; c <= 'Z'; ++c, ++fila)
    SetEvento(fila, c, NombreGenerado(static_cast<int32_t>(fila), "%c", c), DISP_TECLADO, false, true);
  // Digits take rows 58 to 67, with the codes of the characters '0' to '9'.
  for (int32_t d = 0; d <= 9; ++d, ++fila)
    SetEvento(fila, '0' + d, NombreGenerado(static_cast<int32_t>(fila), "%d", d), DISP_TECLADO, false, true);
  for (const TBotonRaton& b : kRaton)
    SetEvento(static_cast<uint32_t>(b.iIndice), b.iCodigo, b.pszNombre, DISP_RATON, false, b.bSoloMensaje);
  fila = EVI_PRIMER_JOYSTICK;
  // Appends the next joystick row. The name argument is built from the current fila before the
  // call, and fila moves on inside, so buffer and row stay in step.
  auto joy = [&](const char* nombre) {
    SetEvento(fila, static_cast<int32_t>(fila) + kCodigoJoystickBase, nombre, DISP_JOYSTICK, false, false);
    ++fila;
  };
  // The joystick rows follow in a fixed order: 32 buttons from 75, 16 POV directions from 107, 8
  // axis directions from 123 and 4 slider directions from 131. That ends at row 134, the last of
  // the table.
  for (int32_t i = 0; i < 32; ++i) joy(NombreGenerado(static_cast<int32_t>(fila), "BOTON_%d", i));
  static constexpr const char* kDirPov[] = {"UP", "DOWN", "RIGHT", "LEFT"};
  for (int32_t k = 0; k < 4; ++k)
    for (const char* d : kDirPov) {
      std::snprintf(g_aszNombresGenerados[fila], sizeof(g_aszNombresGenerados[fila]), "POV_%d_%s", k, d);
      joy(g_aszNombresGenerados[fila]);
    }
  for (int32_t j = 0; j < 4; ++j) {
    joy(NombreGenerado(static_cast<int32_t>(fila), "EJE_%d_UP", j));
    joy(NombreGenerado(static_cast<int32_t>(fila), "EJE_%d_DOWN", j));
  }
  for (int32_t j = 0; j < 2; ++j) {
    joy(NombreGenerado(static_cast<int32_t>(fila), "SLIDER_%d_UP", j));
    joy(NombreGenerado(static_cast<int32_t>(fila), "SLIDER_%d_DOWN", j));
  }
}

// Catches a table that no longer matches its constants. A row nobody filled still has a null name
// and device -1; a row with both flags could serve neither route; a joystick code out of step with
// its row would make FilaDeEvento pick another event.
void MapeadorInput::CompruebaTablaEventos() const {
  for (int32_t i = 0; i < CANT_EVENTOS_INPUT_RECONOCIDOS; ++i) {
    const TInfoEventoInput& r = m_aInfoEstaticaEventosInput[i];
    if (!r.pszNombre || !r.pszNombre[0] || r.iDispositivo < 0)
      FatalError("La tabla m_aInfoEstaticaEventosInput de MapeadorInput est\xE1 mal inicializada");
    if (r.bSoloDirecto && r.bSoloMensaje)
      FatalError("La tabla m_aInfoEstaticaEventosInput de MapeadorInput est\xE1 mal inicializada, porque alg\xFAn "
                 "elemento es a la vez de soloMsg y de soloDirecto");
    if (r.iDispositivo == DISP_JOYSTICK && r.iCodigo != i + kCodigoJoystickBase)
      FatalError("Los enums de Joystick de MapeadorInput no est\xE1n en el mismo orden que los de Joystick");
  }
}

// Splits the name into a four-character prefix, which selects the device, and the rest, which is
// compared with the rows of that device. KEY_F1 gives device 0 and the name F1, row 6. A name of
// four characters or fewer, a null one or one without a match gives EVI_DESCONOCIDO.
int32_t MapeadorInput::BuscaEvento(const char* pszNombre) const {
  const size_t len = pszNombre ? std::strlen(pszNombre) : 0;
  ASSERTGLOG(len > TAM_PREFIJO_TIPO_EVENTO_INPUT, "strlen(pszNombre)>TAM_PREFIJO_TIPO_EVENTO_INPUT");
  if (len <= TAM_PREFIJO_TIPO_EVENTO_INPUT) return EVI_DESCONOCIDO;
  char prefijo[TAM_PREFIJO_TIPO_EVENTO_INPUT + 1];
  std::memcpy(prefijo, pszNombre, TAM_PREFIJO_TIPO_EVENTO_INPUT);
  prefijo[TAM_PREFIJO_TIPO_EVENTO_INPUT] = 0;
  // The index doubles as the DISP_ value, so the prefixes set in CargaDocumento must keep the
  // order keyboard, joystick, mouse.
  for (int32_t d = 0; d < 3; ++d) {
    if (!IgualesSinCaso(prefijo, m_aszPrefijos[d])) continue;
    for (int32_t i = 0; i < CANT_EVENTOS_INPUT_RECONOCIDOS; ++i) {
      const TInfoEventoInput& r = m_aInfoEstaticaEventosInput[i];
      if (r.iDispositivo == d && IgualesSinCaso(r.pszNombre, pszNombre + TAM_PREFIJO_TIPO_EVENTO_INPUT))
        return i;
    }
    return EVI_DESCONOCIDO;
  }
  return EVI_DESCONOCIDO;
}

// The event table keeps its contents, since the next load rebuilds it. With m_bCargado false,
// Traduce returns before it can index the emptied temporary table.
void MapeadorInput::Libera() {
  m_Teclas.Libera();
  m_Botones = TEstadoBotones{};
  m_TablaTemporal.clear();
  m_iUsadasTablaTemporal = 0;
  for (auto& s : m_aaCombEvParaJVKey) s = TSetCombinaciones{};
  m_bCargado = false;
}

int32_t MapeadorInput::Carga() {
  // Without a manager the null document still goes through CargaDocumento, which builds the tables
  // and then returns 1.
  if (!g_pGestorMsb) return CargaDocumento(nullptr, NombreFichero());
  return CargaDocumento(g_pGestorMsb->LoadFile(NombreFichero()), NombreFichero());
}

int32_t MapeadorInput::CargaTexto(const char* texto) {
  return CargaDocumento(g_pGestorMsb && texto ? g_pGestorMsb->LoadText(texto) : nullptr, "(texto)");
}

// The common end of both loaders; it takes over the document, which LeeMapeado closes. The order
// matters: commands and event rows must exist before names are looked up, and the combinations are
// checked once all are read. On failure it returns 1 with m_bCargado false, so Traduce and
// JVKeyActiva answer false whatever was read by then.
int32_t MapeadorInput::CargaDocumento(CFicheroMsb* pInfoMsb, const char* nombre) {
  if (m_bCargado) Libera();
  static const char* const kDispositivos[] = {"TECLADO", "JOY", "MOUSE"};
  static const char* const kPrefijos[] = {"KEY_", "JOY_", "MOU_"};
  for (int32_t d = 0; d < 3; ++d) {
    m_aszDispositivos[d] = kDispositivos[d];
    m_aszPrefijos[d] = kPrefijos[d];
  }
  for (JVKey k = 0; k < CANT_JVKEYS; ++k) m_aaCombEvParaJVKey[k] = TSetCombinaciones{k, {}};
  GestorJVKeys::Init();
  IniciaTablaEventos();
  CompruebaTablaEventos();
  m_Teclas.Init();
  m_Botones = TEstadoBotones{true, 0};
  const bool leido = LeeMapeado(pInfoMsb, nombre);
  const bool correcto = leido && CompruebaCombinaciones();
  if (!correcto) return 1;
  // Traduce writes to the row at m_iUsadasTablaTemporal before it looks at the size, so there must
  // be a free row from the start.
  m_TablaTemporal.assign(10, TFilaTemporal{});
  m_iUsadasTablaTemporal = 0;
  m_bCargado = true;
  return 0;
}

bool MapeadorInput::LeeMapeado(CFicheroMsb* pInfoMsb, const char* nombre) {
  // Closes the document on every return path, including the early ones for faulty input.
  struct Cierre {
    CFicheroMsb* p;
    ~Cierre() {
      if (p && g_pGestorMsb) g_pGestorMsb->Close(p);
    }
  } cierre{pInfoMsb};
  ASSERTGLOG(pInfoMsb, "no se ha podido cargar el fichero de configuracion de input: %s\n", nombre);
  if (!pInfoMsb) return false;
  const CMsb* pMsbGeneral = pInfoMsb->GetRaiz();
  ASSERTGLOG(pMsbGeneral, "no se ha podido generar el msb del fichero de configuraci\xF3n de input: %s\n", nombre);
  if (!pMsbGeneral) return false;
  const CMsb* pMsbMapeado = pMsbGeneral->GetTagged("MAPEADO_JVKEYS");
  ASSERTGLOG(pMsbMapeado, "no hay %s en el fichero de configuraci\xF3n de input: %s\n", "MAPEADO_JVKEYS", nombre);
  if (!pMsbMapeado) return false;

  // First pass: how many combinations each command has (every unknown name is reported).
  const int32_t n = pMsbMapeado->GetNumIndexed();
  std::vector<int32_t> cuenta(CANT_JVKEYS, 0);
  bool error = false;
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* pMsbJVKey = pMsbMapeado->GetIndexed(i);
    const CMsb* pMsbNombre = pMsbJVKey ? pMsbJVKey->GetIndexed(0) : nullptr;
    TErrorCarga err;
    const JVKey k = GestorJVKeys::BuscaJVKeyCarga(pMsbNombre ? pMsbNombre->GetStringPtr() : nullptr,
                                                  "Leyendo fichero de configuracion de mapeado de input en MapeadorInput. (A)",
                                                  &err);
    if (err.bError) error = true;
    else ++cuenta[static_cast<size_t>(k)];
  }
  // Stopping after the whole pass, and not at the first bad name, lets one load report all the
  // unknown commands.
  if (error) return false;
  for (JVKey k = 0; k < CANT_JVKEYS; ++k) m_aaCombEvParaJVKey[k].Comb.reserve(static_cast<size_t>(cuenta[static_cast<size_t>(k)]));

  // Second pass: the combinations, stopping at the first faulty entry.
  for (int32_t i = 0; i < n; ++i)
    if (!LeeCombinacion(pMsbMapeado->GetIndexed(i), i, nombre)) return false;
  // Needs the complete set, as a combination is compared with those of all commands, including
  // ones read later.
  CalculaNegados();
  return true;
}

// Reads one entry, a command name followed by a list of one to three event names. All events are
// resolved before anything is bound, so an unknown event leaves no binding from this entry. The
// combination is stored last.
bool MapeadorInput::LeeCombinacion(const CMsb* pMsbJVKey, int32_t linea, const char* nombre) {
  ASSERTGLOG(pMsbJVKey->GetNumIndexed()==2, "en la lista :%s del fichero de configuraci\xF3n de input: %s la l\xEDnea: %d no tiene una cantidad de "
             "parametros correcta (2)\n", "MAPEADO_JVKEYS", nombre, linea);
  if (pMsbJVKey->GetNumIndexed() != 2) return false;
  const CMsb* pMsbNombre = pMsbJVKey->GetIndexed(0);
  const char* nombreJVKey = pMsbNombre->GetStringPtr() ? pMsbNombre->GetStringPtr() : "";
  TErrorCarga err;
  const JVKey k = GestorJVKeys::BuscaJVKeyCarga(nombreJVKey,
                                                "Leyendo fichero de configuracion de mapeado de input en MapeadorInput",
                                                &err);
  if (err.bError) return false;
  const CMsb* pMsbEventos = pMsbJVKey->GetIndexed(1);
  const int32_t uCantEv = pMsbEventos->GetNumIndexed();
  ASSERTGLOG(uCantEv>0, "cantidad de eventos 0  para la JVKey: %s en el fichero : %s\n", nombreJVKey, nombre);
  if (uCantEv <= 0) return false;
  ASSERTGLOG(uCantEv<=MAX_CANT_EVENTOS_COMBINADOS_PARA_JVKEY,
             "Hay demasiados eventos para la JVKey: %s en el fichero : %s\n", nombreJVKey, nombre);
  if (uCantEv > MAX_CANT_EVENTOS_COMBINADOS_PARA_JVKEY) return false;

  TCombinacionEventos comb;
  comb.uCantEv = uCantEv;
  for (int32_t j = 0; j < uCantEv; ++j) {
    const CMsb* pMsbEv = pMsbEventos->GetIndexed(j);
    const char* ev = pMsbEv && pMsbEv->GetStringPtr() ? pMsbEv->GetStringPtr() : "";
    const int32_t uIndEvento = BuscaEvento(ev);
    ASSERTGLOG(uIndEvento!=EVI_DESCONOCIDO, "evento desconocido: %s en la JVKey: %s del fichero:%s\n", ev,
               nombreJVKey, nombre);
    if (uIndEvento == EVI_DESCONOCIDO) return false;
    comb.aEventos[j] = uIndEvento;
  }
  // Every event is known: bind the command to each of them.
  for (int32_t j = 0; j < uCantEv; ++j) {
    TInfoEventoInput* pInfo = &m_aInfoEstaticaEventosInput[comb.aEventos[j]];
    JVKey* fin = pInfo->SetJVKeys.aJVKeys + pInfo->SetJVKeys.uCant;
    // A command is bound once per event even if several of its combinations use that event.
    // Traduce walks the combinations itself, so a second binding would repeat the work and use up
    // one of the 20 places.
    if (std::find(pInfo->SetJVKeys.aJVKeys, fin, k) != fin) continue;
    ASSERTGLOG(pInfo->SetJVKeys.uCant<MAX_CANT_JVKEYS_POR_EVENTO_INPUT, "demasiadas jvkeys para el evento: %s\n",
               pInfo->pszNombre);
    if (pInfo->SetJVKeys.uCant >= MAX_CANT_JVKEYS_POR_EVENTO_INPUT) return false;
    pInfo->SetJVKeys.aJVKeys[pInfo->SetJVKeys.uCant++] = k;
  }
  m_aaCombEvParaJVKey[k].Comb.push_back(std::move(comb));
  return true;
}

// Requires at least one combination for each command. A command marked bDirecta also needs one
// made up entirely of events that can be polled, or JVKeyActiva could never report it. The loop
// goes on after a failure so that the remaining commands are checked as well.
bool MapeadorInput::CompruebaCombinaciones() const {
  bool ok = true;
  for (JVKey k = 0; k < CANT_JVKEYS; ++k) {
    const TSetCombinaciones& set = m_aaCombEvParaJVKey[k];
    const char* nombre = GestorJVKeys::GetInfo(k)->pszNombre;
    const int32_t uCant = static_cast<int32_t>(set.Comb.size());
    ASSERTGLOG(uCant>0, "La JVKEY:%s no tiene ninguna combinaci\xF3n de eventos (probablemente no est\xE1 en el "
               "fichero de configuraci\xF3n)\n", nombre);
    if (set.Comb.empty()) ok = false;
    if (!GestorJVKeys::GetInfo(k)->bDirecta) continue;
    bool bAlgunaCombDirecta = false;
    const char* noDirecto = "";
    for (const TCombinacionEventos& c : set.Comb) {
      bool todos = true;
      for (int32_t j = 0; j < c.uCantEv; ++j)
        if (m_aInfoEstaticaEventosInput[c.aEventos[j]].bSoloMensaje) {
          // Keeps the first message-only event of the combination for the assertion text; a later
          // combination with one overwrites it.
          if (todos) noDirecto = m_aInfoEstaticaEventosInput[c.aEventos[j]].pszNombre;
          todos = false;
        }
      if (todos) bAlgunaCombDirecta = true;
    }
    ASSERTGLOG(bAlgunaCombDirecta, "la JVKey: %s tiene que tener alguna combinacion de eventos en la que todos sean "
               "de consulta directa, pero tiene el %s que no lo es\n", nombre, noDirecto);
    if (!bAlgunaCombDirecta) ok = false;
  }
  return ok;
}

// Keeps a short combination from firing together with a longer one that contains it. If one
// command uses KEY_SPACE (row 3) and another KEY_CONTROL KEY_SPACE (rows 19 and 3), the first gets
// 19 in Negados, and holding Control leaves just the second. The order of events within a
// combination plays no part in the comparison.
void MapeadorInput::CalculaNegados() {
  size_t max = 0, total = 0;
  for (auto& setC : m_aaCombEvParaJVKey)
    for (auto& c : setC.Comb) {
      std::vector<int32_t> lista;
      const int32_t* cIni = c.aEventos;
      const int32_t* cFin = c.aEventos + c.uCantEv;
      for (const auto& setD : m_aaCombEvParaJVKey)
        for (const auto& d : setD.Comb) {
          // Requiring a longer one also rules out comparing a combination with itself; two of
          // equal length never negate each other.
          if (d.uCantEv <= c.uCantEv) continue;
          const int32_t* dFin = d.aEventos + d.uCantEv;
          const bool contiene = std::all_of(cIni, cFin, [&](int32_t e) { return std::find(d.aEventos, dFin, e) != dFin; });
          if (!contiene) continue;
          // Takes the extra events of the longer combination. Message-only ones are left out
          // because their held state is not polled, and repeated ones are added once.
          for (int32_t j = 0; j < d.uCantEv; ++j) {
            const int32_t e = d.aEventos[j];
            if (m_aInfoEstaticaEventosInput[e].bSoloMensaje || std::find(cIni, cFin, e) != cFin ||
                std::find(lista.begin(), lista.end(), e) != lista.end())
              continue;
            // From the eleventh distinct event on, extras are dropped and do not inhibit the
            // combination; the load itself still succeeds.
            const bool cabe = lista.size() < MAX_CANT_EVENTOS_NEGADOS;
            ASSERTGLOG(cabe, "uCantEvTemp<(sizeof(uaEvTemp)/sizeof(*(uaEvTemp)))");
            if (cabe) lista.push_back(e);
          }
        }
      max = std::max(max, lista.size());
      total += lista.size();
      c.Negados = std::move(lista);
    }
  GLOG("INF: MAPEADOR INPUT: Eventos negados:   Max: %d  Tot.Acumulado: %d\n", static_cast<int>(max),
       static_cast<int>(total));
}

// Polls one row. The code means something different per device: a virtual key, a joystick event
// code or a mouse bit. Without g_pControlJoy a joystick event counts as not held.
bool MapeadorInput::EventoPulsado(int32_t indice) {
  const TInfoEventoInput& r = m_aInfoEstaticaEventosInput[indice];
  switch (r.iDispositivo) {
    case DISP_TECLADO: return m_Teclas.TeclaPulsada(r.iCodigo);
    case DISP_JOYSTICK: return g_pControlJoy && g_pControlJoy->GetBotonStatusIN(static_cast<uint32_t>(r.iCodigo));
    case DISP_RATON: return BotonPulsado(r.iCodigo);
    default: return false;
  }
}

// Checks what must accompany the triggering event. The last event is not tested here because
// Traduce has already matched it to the arriving one.
bool MapeadorInput::CombinacionSeCumple(const TCombinacionEventos& c, int32_t evento) {
  for (int32_t j = 0; j + 1 < c.uCantEv; ++j) {
    const int32_t e = c.aEventos[j];
    // Message-only companions are passed over, as there is no held state to ask for.
    if (e == evento || m_aInfoEstaticaEventosInput[e].bSoloMensaje) continue;
    if (!EventoPulsado(e)) return false;
  }
  for (int32_t e : c.Negados)
    if (e == evento || EventoPulsado(e)) return false;
  // Shift+Alt belongs to the developer hot keys.
  if (m_bEspecial && m_Teclas.TeclaPulsada(0x10) && m_Teclas.TeclaPulsada(0x12)) return false;
  return true;
}

// Maps a raw event to its table row, or to EVI_DESCONOCIDO for event types that start no command.
int32_t MapeadorInput::FilaDeEvento(const TEventoInput& e) const {
  switch (e.iTipo) {
    case EVI_KEYDOWN:
      if (e.b & 0xFF) return EVI_DESCONOCIDO;  // auto-repeat
      // Rows below EVI_BMIDDLE are the keyboard ones. The codes of other devices overlap with
      // these, hence the device check.
      for (int32_t i = 0; i < EVI_BMIDDLE; ++i)
        if (m_aInfoEstaticaEventosInput[i].iDispositivo == DISP_TECLADO && m_aInfoEstaticaEventosInput[i].iCodigo == e.a)
          return i;
      return EVI_DESCONOCIDO;
    case EVI_LBUTTONDOWN: return EVI_BLEFT;
    case EVI_RBUTTONDOWN: return EVI_BRIGHT;
    case EVI_LBUTTONDBLCLK: return EVI_DOBLE_BLEFT;
    case EVI_RBUTTONDBLCLK: return EVI_DOBLE_BRIGHT;
    // The division is by 120: a value of 120 gives 1 and selects EVI_RUP, while -120 gives -1 and
    // selects EVI_RDOWN.
    case EVI_MOUSEWHEEL: return e.c / 120 >= 1 ? EVI_RUP : EVI_RDOWN;
    case EVI_JOYDOWN: {
      // Widened to 64 bits so that subtracting the base cannot overflow. Code 65536 gives row 75;
      // 65596 gives 135, past the table, and is refused.
      const int64_t fila = static_cast<int64_t>(e.a) - kCodigoJoystickBase;
      return (fila >= EVI_PRIMER_JOYSTICK && fila < CANT_EVENTOS_INPUT_RECONOCIDOS) ? static_cast<int32_t>(fila)
                                                                                      : EVI_DESCONOCIDO;
    }
    default: return EVI_DESCONOCIDO;
  }
}

// Builds a message from an event and returns true if at least one command is completed by it. The
// message is a copy of the event with a new type, and its field a holds the number of the
// temporary row that lists the commands. That row stays valid until LimpiaTablaTemporal lets it be
// reused.
bool MapeadorInput::Traduce(const TEventoInput& evento, TEventoInput& mensaje) {
  if (m_bInterfazConsolas || !m_bCargado) return false;
  mensaje.iTipo = 0;
  const int32_t fila = FilaDeEvento(evento);
  if (fila == EVI_DESCONOCIDO) return false;
  const TInfoEventoInput& info = m_aInfoEstaticaEventosInput[fila];
  if (info.bSoloDirecto) return false;
  mensaje = evento;
  mensaje.iTipo = EVI_MENSAJE_JVKEYS;
  mensaje.a = m_iUsadasTablaTemporal;
  TFilaTemporal& r = m_TablaTemporal[static_cast<size_t>(m_iUsadasTablaTemporal)];
  // Rows are recycled without being cleared, so the count from an earlier use must go.
  r.iCant = 0;
  for (int32_t i = 0; i < info.SetJVKeys.uCant; ++i) {
    const JVKey k = info.SetJVKeys.aJVKeys[i];
    for (const TCombinacionEventos& c : m_aaCombEvParaJVKey[k].Comb) {
      // The event has to be the last of the combination: with KEY_CONTROL KEY_SPACE, Space
      // triggers while Control is held, and the reverse order does nothing.
      if (c.aEventos[c.uCantEv - 1] != fila || !CombinacionSeCumple(c, fila)) continue;
      if (r.iCant < MAX_CANT_JVKEYS_POR_EVENTO_INPUT) r.a[r.iCant++] = k;
    }
  }
  // The row was not counted as used, so the next event takes it again.
  if (r.iCant == 0) {
    mensaje.iTipo = 0;
    return false;
  }
  // Must come before the resize below, which may move the rows and leave r dangling.
  AnotaTraza(r);
  // Grows as soon as the last row is taken, which keeps one free for the next call: after the
  // tenth message the table goes from 10 rows to 20. Clearing resets the count but keeps the size.
  if (++m_iUsadasTablaTemporal >= static_cast<int32_t>(m_TablaTemporal.size())) {
    m_TablaTemporal.resize(m_TablaTemporal.size() + 10);
    GLOG("WAR: Se ha ampliado la tabla temporal de MapeadorInput\n");
  }
  return true;
}

bool MapeadorInput::MensajeTieneJVKey(JVKey k, const TEventoInput& mensaje) const {
  // The upper bound refuses messages whose row has been released. Once that row is filled again
  // the number is valid for the new commands, so messages should be consumed before the table is
  // cleared.
  if (mensaje.iTipo != EVI_MENSAJE_JVKEYS || mensaje.a < 0 || mensaje.a >= m_iUsadasTablaTemporal) return false;
  const TFilaTemporal& r = m_TablaTemporal[static_cast<size_t>(mensaje.a)];
  return std::find(r.a, r.a + r.iCant, k) != r.a + r.iCant;
}

// Asks whether a command is held now: one combination suffices, with all its events down and none
// of its negated ones. Unlike Traduce it pays no heed to the order of the events,
// m_bInterfazConsolas or m_bEspecial.
bool MapeadorInput::JVKeyActiva(JVKey k) {
  if (!m_bCargado || k < 0 || k >= CANT_JVKEYS) return false;
  for (const TCombinacionEventos& c : m_aaCombEvParaJVKey[k].Comb) {
    bool ok = true;
    for (int32_t j = 0; j < c.uCantEv && ok; ++j) {
      const int32_t e = c.aEventos[j];
      // A message-only event rules out the whole combination here, whereas CombinacionSeCumple
      // merely passes over it.
      ok = !m_aInfoEstaticaEventosInput[e].bSoloMensaje && EventoPulsado(e);
    }
    for (size_t j = 0; j < c.Negados.size() && ok; ++j) ok = !EventoPulsado(c.Negados[j]);
    if (ok) return true;
  }
  return false;
}

// Writes the event names of the first combination, without device prefix and separated by blanks,
// such as CONTROL SPACE. The text is cut to fit tam and always terminated; an invalid or unbound
// command gives an empty string.
void MapeadorInput::GetTextoJVKey(JVKey k, char* texto, int32_t tam, bool entreComillas) const {
  if (!texto || tam <= 0) return;
  texto[0] = 0;
  if (k < 0 || k >= CANT_JVKEYS || m_aaCombEvParaJVKey[k].Comb.empty()) return;
  std::string s;
  const TCombinacionEventos& c = m_aaCombEvParaJVKey[k].Comb.front();
  for (int32_t j = 0; j < c.uCantEv; ++j) {
    if (j) s += ' ';
    s += m_aInfoEstaticaEventosInput[c.aEventos[j]].pszNombre;
  }
  if (entreComillas) s = "'" + s + "'";
  std::snprintf(texto, static_cast<size_t>(tam), "%s", s.c_str());
}

// Puts the commands of a message at the front of the trace, newest first, and pushes the oldest
// out after 15 lines. Just the name pointers are kept. m_iRecientes counts this message's
// commands, so DrawTrazas can show them in red.
void MapeadorInput::AnotaTraza(const TFilaTemporal& fila) {
  m_iTimer = 50;
  m_iRecientes = 0;
  for (int32_t i = 0; i < fila.iCant; ++i) {
    for (int32_t j = CANT_LINEAS_TRAZA - 1; j > 0; --j) m_apszTraza[j] = m_apszTraza[j - 1];
    m_apszTraza[0] = GestorJVKeys::GetInfo(fila.a[i])->pszNombre;
    ++m_iRecientes;
    if (m_iCantLineas < CANT_LINEAS_TRAZA) ++m_iCantLineas;
  }
}

void MapeadorInput::DrawTrazas(GEContextoGrafico* ctx) {
  if (ctx) {
    const uint16_t blanco = ctx->RGBToPixel(255, 255, 255);
    const uint16_t rojo = ctx->RGBToPixel(255, 0, 0);
    GEContextoGrafico::Printf(ctx, 10, 0, blanco, 0, "JVKeys activas:");
    // The first line has room for two names beside the heading, at x 220 and 420; later lines take
    // three, from x 20.
    int32_t x = 220, y = 0;
    for (JVKey k = 0; k < CANT_JVKEYS; ++k) {
      if (!GestorJVKeys::GetInfo(k)->bDirecta || !JVKeyActiva(k)) continue;
      GEContextoGrafico::Printf(ctx, x, y, rojo, 0, "%s", GestorJVKeys::GetInfo(k)->pszNombre);
      x += 200;
      if (x > 440) {
        x = 20;
        y += 18;
      }
    }
    for (int32_t i = 0; i < m_iCantLineas; ++i)
      GEContextoGrafico::Printf(ctx, 20, 400 - 18 * i, i < m_iRecientes ? rojo : blanco, 0, "%s", m_apszTraza[i]);
  }
  // Runs without a context too, so the trace also expires when nothing is drawn. AnotaTraza sets
  // 50, and the fiftieth call after it empties the list.
  if (m_iTimer-- <= 1) m_iCantLineas = 0;
}

void MapeadorInput::BorraTrazas() {
  GLOG("caca\n");
  // Resetting the count is enough, since GetLineaTraza and DrawTrazas do not read beyond it.
  m_iCantLineas = 0;
}
