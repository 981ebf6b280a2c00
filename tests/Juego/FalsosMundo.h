/*
 * Lets a world be built, run, saved and loaded without the real game classes, and lets the caller
 * see what the world asked of them. ServiciosFalsos() returns a table of factories; most go
 * through Crea(), which a failure switch can make answer null, and the objects they make count
 * themselves through Vivo. As the world calls them, many methods leave a line through Anota(), and
 * Init or Lee can fail by switch or by a mark in the definition. Saving and loading mostly run
 * through RegistroFalso, one function for both directions, so fields must keep their order. The
 * log pointer, the switches and the live count are static and shared by all fakes, so they carry
 * over from one world to the next unless reset.
 */
#pragma once
// Fakes of every class the world reaches through its interfaces and registries (units, entities,
// scenario manager, mission logic, script groups, sounds, sight display, invasion map, rails,
// grenades, cables, facades, hittable walls, areas, automatic transfers, bullets, effects,
// particles), a record of their calls in order (with the profiler sections running at each
// call), failure switches by name, a count of the fakes alive, the services and registry rows
// that make them, and a checksum of a world. No test framework: the fuzz targets use them too.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/Efecto.h"
#include "EngineGrafico/Fondo3D.h"
#include "Juego/Armas/ParametricaChusma.h"
#include "Juego/Armas/VistaGlobal.h"
#include "Juego/GestorVentanas/EfectoMundo.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/Chuminada.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/RegistroClases.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Comportamientos/ComporEscala.h"
#include "Juego/Comportamientos/ComporEscondite.h"
#include "Juego/Comportamientos/ComporPuertaCorrediza.h"
#include "Juego/Comportamientos/ComporPuertaGaraje.h"
#include "Juego/Comportamientos/ComporPuertaSector.h"
#include "Juego/Comportamientos/ComporRampa.h"
#include "Juego/Comportamientos/ComporVallas.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/UtilesCompor/Patrullaje.h"
#include "Support/SumaMundo.h"
#include "Utils/Aleatorio.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"
#include "Utils/Profiler.h"

namespace mundo_prueba {

// ---- The record of calls, the failure switches and the count of live fakes ----

struct Estado {
  // Null turns recording off. The vector belongs to whoever sets this pointer and must outlive the
  // recording, because Anota() appends to it on every call.
  static inline std::vector<std::string>* s_pLineas = nullptr;
  // Two kinds of name live here: a bare one such as "rutas" makes the fake's own set-up report
  // failure, while "crea rutas" makes its factory return null.
  static inline std::set<std::string> s_Fallos;
  // Goes up and down with construction and destruction, so comparing it before and after a world's
  // life shows whether the world freed each fake it was given.
  static inline int s_iVivos = 0;
};

// Exact, case-sensitive match. The set is consulted at each call, so a switch can be flipped
// between two steps of the same test.
inline bool Falla(const std::string& s) { return Estado::s_Fallos.count(s) != 0; }

// The running profiler sections, outermost first, without "Mundo::Run()" (which holds the whole
// tick): "" outside any step.
inline void SeccionesCorriendo(const CSeccionPerfil* s, std::string& out) {
  // A stopped section hides its whole subtree: its children are not looked at.
  if (!s->m_bCorriendo) return;
  // These two names are left out of the text, but the walk still goes down into their children.
  if (std::strcmp(s->m_szNombre, "Mundo::Run()") != 0 && std::strcmp(s->m_szNombre, "RUN GENERAL") != 0) {
    if (!out.empty()) out += '/';
    out += s->m_szNombre;
  }
  // The parent's name is already in out, so nesting reads from the outside in: a running "A" with
  // a running child "B" gives "A/B".
  for (const CSeccionPerfil* h : s->m_Hijos) SeccionesCorriendo(h, out);
}
inline std::string Secciones() {
  std::string out;
  for (const CSeccionPerfil* r : g_Profiler.Raices()) SeccionesCorriendo(r, out);
  return out;
}

inline void Anota(const std::string& s) {
  // Checked before the profiler tree is walked, so calls made with recording off do not pay for
  // it.
  if (!Estado::s_pLineas) return;
  const std::string secc = Secciones();
  // Outside any named section the line stays bare, as in "rutas.Prepara"; inside section "A" it
  // becomes "rutas.Prepara [A]". Comparisons against expected logs depend on this exact form.
  Estado::s_pLineas->push_back(secc.empty() ? s : s + " [" + secc + "]");
}

// A fake that counts itself alive.
struct Vivo {
  // Copying is deleted because a compiler-made copy would not pass through this constructor, yet
  // its destructor would still subtract one, and the count would drift.
  Vivo() { ++Estado::s_iVivos; }
  ~Vivo() { --Estado::s_iVivos; }
  Vivo(const Vivo&) = delete;
  Vivo& operator=(const Vivo&) = delete;
};

// Reads a text field into a std::string. A null p yields the default, which lets callers pass an
// absent definition; szDef must then be non-null and fit the 256-byte buffer with its terminator.
inline std::string Texto(const CMsb* p, const char* szClave, const char* szDef = "") {
  char sz[256];
  if (p)
    p->GetStringDef(szClave, sz, sizeof sz, szDef);
  else
    std::strcpy(sz, szDef);
  return sz;
}

// ---- Saved forms of the fakes ----

// A fake's saved record: a marker byte and its fields, little-endian through the field moves.
struct RegistroFalso {
  // Errors are gathered rather than reported at each step: the callers move all their fields and
  // ask Fin() once at the end. A caller that uses a loaded count must check c.Bien() first, since
  // a bad read does not stop the code.
  CCampoGrabacarga c;
  CStreamGrabacarga* p;
  bool bMal = false;
  RegistroFalso(bool bGraba, CStreamGrabacarga* ps, uint8_t byMarca) : c(bGraba, ps), p(ps) {
    // When saving, b goes out as the marker. When loading, b takes the stream's byte and is
    // compared with the expected one. Each fake passes a different marker, so a block read by the
    // wrong fake is normally caught at its first byte.
    uint8_t b = byMarca;
    c.Byte(b);
    bMal = b != byMarca;
  }
  // Moves a name through a TAM_TOKEN buffer, so a longer name cannot come back whole from a load.
  // When saving, s itself is left as it was.
  void Texto(std::string& s) {
    char sz[TAM_TOKEN] = {};
    CopiaCortada(sz, sizeof sz, s.c_str());
    if (GrabaCargaToken(c.Graba(), sz, p) != 0) bMal = true;
    if (!c.Graba()) s = sz;
  }
  // Returns 0 when the fields moved well, the marker matched and each name passed; 1 otherwise.
  int32_t Fin() const { return c.Bien() && !bMal ? 0 : 1; }
};

// ---- Units ----

// Reads TOKEN, INFO (InfoEspecial type), ESC and XYZ (its sector from the world's map), the
// marks HABITACULO, CONTENEDOR and CUADRICULA, NOENTRA (the cabin refuses it), FALLA (Init fails)
// and carried units (BICHOS). Each tick it moves by its own random generator.
struct BichoFalso : IBicho, Vivo {
  static inline int s_iMarca = 0;  // what the cabin and container pointers point at (never read)
  CAleatorio aleatorio;
  bool bCuadricula = false, bEntra = true;
  std::vector<std::pair<int32_t, intptr_t>> mensajes;
  std::vector<IBicho*> contenidos;
  IBicho* pHermana = nullptr;
  int iRuns = 0;

  // pDef must not be null. The token is copied first because the log line, the random seed and any
  // carried units' log lines use it. The line is written before FALLA is looked at, so a refused
  // unit still shows in the record.
  int32_t Init(const CMsb* pDef, IBicho* pPadre) override {
    CopiaToken(Texto(pDef, "TOKEN"));
    Anota("bicho.Init " + std::string(m_szToken) + (pPadre ? std::string(" en ") + pPadre->m_szToken : ""));
    if (pDef->GetTagged("FALLA")) return 1;
    m_eTipoInfoEspecial = pDef->GetIntDef("INFO", 0);
    // Only whether these pointers are null carries meaning. Code run against this fake may test
    // them but must not follow them.
    if (pDef->GetTagged("HABITACULO")) m_pHabitaculo = reinterpret_cast<CHabitaculo*>(&s_iMarca);
    if (pDef->GetTagged("CONTENEDOR")) m_pContenedor = reinterpret_cast<CContenedor*>(&s_iMarca);
    bCuadricula = pDef->GetTagged("CUADRICULA") != nullptr;
    bEntra = pDef->GetTagged("NOENTRA") == nullptr;
    TVector3 v{0, 0, 0};
    pDef->GetVector3Def("XYZ", v, 0, 0, 0);
    m_Pos.vPos = v;
    m_iEscenario = pDef->GetIntDef("ESC", 0);
    // Without a world, or without a sector map for this scenario, the sector keeps the value it
    // had.
    if (g_pMundo)
      if (CMapaSectores* pMapa = g_pMundo->GetMapaSectores(m_iEscenario)) m_Pos.pSector = pMapa->GetSector2D(v.x, v.y);
    // The seed comes from the token alone, so a unit's walk does not depend on the order in which
    // units are created, and units sharing a token draw the same numbers.
    aleatorio.SeedFromString(m_szToken);
    // Carried units are made by the world with this unit as parent, which comes back into Init for
    // each BichoFalso. If that fails, this unit fails too. With no world the BICHOS list is
    // ignored and Init still succeeds.
    if (const CMsb* pHijos = pDef->GetTagged("BICHOS"))
      if (g_pMundo && g_pMundo->Init_Bichos(pHijos, this) != 0) return 1;
    return 0;
  }
  void CopiaToken(const std::string& s) { CopiaCortada(m_szToken, sizeof m_szToken, s.c_str()); }
  void Run() override {
    ++iRuns;
    // A remainder of 0 moves the unit by -2 and a remainder of 4 by +2. x takes the first draw and
    // y the second; changing the order or number of draws changes every later position and the
    // checksum. The sector is not recomputed here.
    m_Pos.vPos.x += static_cast<float>(aleatorio.NextRandom() % 5) - 2.0f;
    m_Pos.vPos.y += static_cast<float>(aleatorio.NextRandom() % 5) - 2.0f;
    Anota(std::string("bicho.Run ") + m_szToken);
  }
  void PreparaPintado() override { Anota(std::string("bicho.PreparaPintado ") + m_szToken); }
  void PostInit() override { Anota(std::string("bicho.PostInit ") + m_szToken); }
  void PostCarga() override { Anota(std::string("bicho.PostCarga ") + m_szToken); }
  bool EntraEnHabitaculo(IBicho* pVehiculo) override {
    // A refusal returns before anything is written: no log line, and m_pContenidoEn stays
    // unchanged.
    if (!bEntra) return false;
    m_pContenidoEn = pVehiculo;
    Anota(std::string("bicho.EntraEnHabitaculo ") + m_szToken + " " + pVehiculo->m_szToken);
    return true;
  }
  // The address serves as a yes/no answer for the CUADRICULA mark; there is no grid data behind
  // it.
  const void* GetInfoCuadricula() const override { return bCuadricula ? &s_iMarca : nullptr; }
  void MeteEnContenedor(IBicho* pObjeto) override {
    contenidos.push_back(pObjeto);
    pObjeto->m_pContenidoEn = this;
    Anota(std::string("bicho.MeteEnContenedor ") + m_szToken + " " + pObjeto->m_szToken);
  }
  // Unlike MeteEnContenedor, this also takes the unit out of the world's lists. The carrier link
  // is set before that call, so the world already sees the unit as contained, and the log line
  // comes last.
  void MeteBichoEnContenedor(IBicho* pBicho) override {
    contenidos.push_back(pBicho);
    pBicho->m_pContenidoEn = this;
    if (g_pMundo) g_pMundo->SacaBichoDeListas(pBicho, 123);
    Anota(std::string("bicho.MeteBichoEnContenedor ") + m_szToken + " " + pBicho->m_szToken);
  }
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    mensajes.push_back({iMensaje, iParam});
    // Message 67 carries a unit pointer in iParam. It is kept as the sister, which is what
    // fnPuertaTieneHermana in ServiciosFalsos() later answers from.
    if (iMensaje == 67) pHermana = reinterpret_cast<IBicho*>(iParam);
    Anota(std::string("bicho.RecibeMensaje ") + m_szToken + " " + std::to_string(iMensaje));
    return 0;
  }
  void DebugInfo(DebugTraceList*) override {}
  // Its position and sector, scenario, lists, random state, tick count, carried marks and the
  // units it names (its sister door, its carrier).
  int32_t GrabaCargaMundo(bool bGraba, CStreamGrabacarga* pStream) override {
    // mensajes, contenidos and bEntra are not part of the record, so a load leaves them as they
    // are in the receiving object.
    RegistroFalso r(bGraba, pStream, 0xB1);
    if (GrabaCargaPosicion(bGraba, &m_Pos, pStream) != 0) return 1;
    r.c.I32(m_iEscenario);
    r.c.I32(m_eTipoInfoEspecial);
    // Two 16-bit flag words travel as one 32-bit field, the first in the low half: 0x0003 and
    // 0x0001 become 0x00010003. When saving, splitting it again simply writes back the same
    // values.
    uint32_t uListas = uint32_t{m_uFlagsListas} | uint32_t{m_uFlagsListas2} << 16;
    r.c.U32(uListas);
    m_uFlagsListas = static_cast<uint16_t>(uListas), m_uFlagsListas2 = static_cast<uint16_t>(uListas >> 16);
    r.c.I32(iRuns);
    // Addresses mean nothing in a saved game, so the pointers go out as 0 or 1 and a load points
    // them at the marker again.
    uint8_t abMarcas[3] = {m_pHabitaculo != nullptr, m_pContenedor != nullptr, bCuadricula};
    r.c.Bytes(abMarcas, 3);
    if (!bGraba) {
      m_pHabitaculo = abMarcas[0] ? reinterpret_cast<CHabitaculo*>(&s_iMarca) : nullptr;
      m_pContenedor = abMarcas[1] ? reinterpret_cast<CContenedor*>(&s_iMarca) : nullptr;
      bCuadricula = abMarcas[2] != 0;
    }
    // The generator moves its state straight through the stream, not through r.c, so the fields
    // before it are checked first.
    if (!r.c.Bien() || aleatorio.grabacarga(bGraba, pStream) != 0) return 1;
    // Units are saved by token and looked up again in the world, with an empty token standing for
    // null. A load therefore needs g_pMundo set and the named units already findable by GetBicho;
    // without a world both pointers become null.
    for (IBicho** pp : {&pHermana, &m_pContenidoEn}) {
      std::string t = *pp ? (*pp)->m_szToken : "";
      r.Texto(t);
      if (!bGraba) *pp = !t.empty() && g_pMundo ? g_pMundo->GetBicho(t.c_str(), true) : nullptr;
    }
    return r.Fin();
  }
};

// ---- Entities ----

struct EnteFalso : Ente, Vivo {
  EnteFalso() { m_uFlags |= FL_ENTE_ACTIVO; }  // run whether made by the mission or by hand
  int32_t Init(const CMsb* pDef) override {
    CopiaCortada(m_szToken, sizeof m_szToken, Texto(pDef, "TOKEN").c_str());
    return pDef->GetTagged("FALLA") ? 1 : 0;
  }
  void Run() override { Anota(std::string("ente.Run ") + m_szToken); }
  void PostInit() override { Anota(std::string("ente.PostInit ") + m_szToken); }
};

// ---- Services ----

struct GestorEscenariosFalso : IGestorEscenarios, Vivo {
  struct TEscenario {
    std::string sNombre;
    bool bFinMundo = false, bGolpeables = false;
    int32_t iDestinoBuceo = -1;
    // Each pair holds the zone that GetZonaBuceo answers, then the destination that
    // GetDestinoZonaBuceo answers.
    std::vector<std::pair<int32_t, int32_t>> zonasBuceo;
    // Says for each of the six slots whether GetColorVista has a colour to give; the value itself
    // is in auColor at the same place.
    bool abColor[6] = {};
    uint32_t auColor[6] = {};
    IEscenario registro;  // NOCTURNO (in a night world) and SOMBRA (angle length)
    std::vector<CBicho*> puertas, ventanas;
    std::vector<std::string> cambiosMapa;  // the background's map changes, by index
    std::vector<int32_t> cambiosActivos;   // switched on, in order
  };
  // The position in this vector is the scenario number. GetEscenario, GetPuertas, GetVentanas and
  // GetNombre hand out pointers into its elements, so Init, which appends, and a load, which
  // replaces everything, can leave earlier pointers dangling.
  std::vector<TEscenario> escenarios;
  uint8_t bRefresco = 0;

  int32_t Init(const CMsb* pLista, const CMsb* pBase, const char*, int32_t iModoLuz) override {
    Anota("escenarios.Init");
    // Both lists share one numbering: with two entries in pLista, the first of pBase becomes
    // scenario 2. A null list adds nothing.
    for (const CMsb* l : {pLista, pBase})
      for (int32_t i = 0, n = l ? l->GetNumIndexed() : 0; i < n; ++i) {
        const CMsb* e = l->GetIndexed(i);
        TEscenario esc;
        esc.sNombre = Texto(e, "NOMBRE", "Desconocido");
        esc.bFinMundo = e && e->GetBoolDef("PAREDESSOLIDAS_FINALMUNDO", false);
        esc.bGolpeables = e && e->GetBoolDef("PAREDESSOLIDAS_GOLPEABLES", false);
        // The mark alone is not enough: a NOCTURNO scenario gets light mode 1 only when the world
        // itself was started in mode 1.
        if (e && e->GetBoolDef("NOCTURNO", false) && iModoLuz == 1) esc.registro.m_iModoLuz = 1;
        // SOMBRA counts only with exactly two values, angle then length; otherwise the defaults of
        // IEscenario remain.
        if (const CMsb* pSombra = e ? e->GetTagged("SOMBRA") : nullptr; pSombra && pSombra->GetNumIndexed() == 2) {
          esc.registro.m_fAnguloSombra = pSombra->GetIndexed(0)->GetFloat();
          esc.registro.m_fLongitudSombra = pSombra->GetIndexed(1)->GetFloat();
        }
        escenarios.push_back(esc);
      }
    // Having no scenarios is a failure as well. The switch is read after the lists, so the
    // scenarios are present even when Init reports 1.
    return Falla("escenarios") || escenarios.empty() ? 1 : 0;
  }
  int32_t GetNumEscenarios() const override { return static_cast<int32_t>(escenarios.size()); }
  IEscenario* GetEscenario(int32_t i) override { return Valido(i) ? &escenarios[size_t(i)].registro : nullptr; }
  std::vector<CBicho*>* GetPuertas(int32_t i) override { return Valido(i) ? &escenarios[size_t(i)].puertas : nullptr; }
  std::vector<CBicho*>* GetVentanas(int32_t i) override { return Valido(i) ? &escenarios[size_t(i)].ventanas : nullptr; }
  void ApuntaTransfer(int32_t i, CBicho* pBicho, bool bPuerta) override {
    std::vector<CBicho*>* l = bPuerta ? GetPuertas(i) : GetVentanas(i);
    // Noting the same transfer twice keeps one entry, so a single BorraTransfer is enough to
    // remove it. An invalid scenario is ignored.
    if (l && std::find(l->begin(), l->end(), pBicho) == l->end()) l->push_back(pBicho);
  }
  void BorraTransfer(int32_t i, CBicho* pBicho, bool bPuerta) override {
    if (std::vector<CBicho*>* l = bPuerta ? GetPuertas(i) : GetVentanas(i)) std::erase(*l, pBicho);
  }
  int32_t GetCambioMapa(int32_t i, const char* szNombre) const override {
    if (!Valido(i) || !szNombre) return -1;
    const auto& c = escenarios[size_t(i)].cambiosMapa;
    for (size_t k = 0; k < c.size(); ++k)
      if (c[k] == szNombre) return int32_t(k);
    return -1;
  }
  void ConmutaCambioMapa(int32_t i, int32_t iCambio, bool bActiva) override {
    // Switching off is stored as a negative number, shifted by one so that change 0 stays
    // distinct: change 2 on gives 2, change 2 off gives -3, change 0 off gives -1.
    if (Valido(i)) escenarios[size_t(i)].cambiosActivos.push_back(bActiva ? iCambio : -1 - iCambio);
  }
  bool Valido(int32_t i) const { return i >= 0 && i < GetNumEscenarios(); }
  int32_t GetIndice(const char* sz) override {
    for (size_t i = 0; i < escenarios.size(); ++i)
      if (IgualesSinCaso(escenarios[i].sNombre.c_str(), sz)) return static_cast<int32_t>(i);
    return -1;
  }
  const char* GetNombre(int32_t i) const override { return Valido(i) ? escenarios[size_t(i)].sNombre.c_str() : nullptr; }
  GEFondo3D* GetFondo(int32_t) override { return nullptr; }
  bool GetParedesSolidas(int32_t i, bool& a, bool& b) const override {
    // On an invalid index a and b are not written, so callers must look at the return value first.
    if (!Valido(i)) return false;
    a = escenarios[size_t(i)].bFinMundo;
    b = escenarios[size_t(i)].bGolpeables;
    return true;
  }
  void Run() override { Anota("escenarios.Run"); }
  void PreDibujado() override { Anota("escenarios.PreDibujado"); }
  void PostDibujado() override { Anota("escenarios.PostDibujado"); }
  void SetRefrescoFondos(uint8_t b) override { bRefresco = b; }
  void PostInitEscenarios() override { Anota("escenarios.PostInit"); }
  int32_t GetDestinoBuceo(int32_t i) const override { return Valido(i) ? escenarios[size_t(i)].iDestinoBuceo : -1; }
  int32_t GetSalidaBuceo(int32_t) const override { return -1; }
  int32_t GetNumZonasBuceo(int32_t i) const override {
    return Valido(i) ? static_cast<int32_t>(escenarios[size_t(i)].zonasBuceo.size()) : 0;
  }
  // Indexes without a check: i must be a valid scenario and k must be below GetNumZonasBuceo(i).
  // The same holds for GetDestinoZonaBuceo.
  int32_t GetZonaBuceo(int32_t i, int32_t k) const override { return escenarios[size_t(i)].zonasBuceo[size_t(k)].first; }
  int32_t GetDestinoZonaBuceo(int32_t i, int32_t k) const override {
    return escenarios[size_t(i)].zonasBuceo[size_t(k)].second;
  }
  bool GetColorVista(int32_t i, int32_t k, uint32_t& u) const override {
    // Only the scenario is checked; k must be between 0 and 5.
    if (!Valido(i) || !escenarios[size_t(i)].abColor[k]) return false;
    u = escenarios[size_t(i)].auColor[k];
    return true;
  }
  void* GetDatosEscenarios() override { return nullptr; }
  int32_t BuscaElementoFondo(int32_t, const char*) override { return -1; }
  void SetEstadoElementoFondo(int32_t, int32_t, int32_t) override {}
  // Its scenarios' names, wall switches, colours and light modes.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) override {
    RegistroFalso r(bGraba, pStream, 0xE5);
    int32_t n = static_cast<int32_t>(escenarios.size());
    r.c.I32(n);
    // The count is checked before the vector is sized from it, so a damaged stream ends here
    // instead of asking for a huge allocation. The limit also applies to saving: more than 64
    // scenarios fail.
    if (!r.c.Bien() || n < 0 || n > 64) return 1;
    // Loading starts from fresh scenarios, so what the record does not hold (doors, windows, dive
    // zones and map changes) comes back empty.
    if (!bGraba) escenarios.assign(size_t(n), TEscenario{});
    for (TEscenario& e : escenarios) {
      r.Texto(e.sNombre);
      r.c.Booleano(e.bFinMundo);
      r.c.Booleano(e.bGolpeables);
      r.c.I32(e.iDestinoBuceo);
      // Each colour is written with its flag even when the flag is false, which keeps the record
      // the same shape for all scenarios.
      for (int k = 0; k < 6; ++k) r.c.Booleano(e.abColor[k]), r.c.U32(e.auColor[k]);
      r.c.I32(e.registro.m_iModoLuz);
      r.c.F32(e.registro.m_fAnguloSombra);
      r.c.F32(e.registro.m_fLongitudSombra);
    }
    r.c.Byte(bRefresco);
    return r.Fin();
  }
};

// One scenario drawn in a scene of its own: effect groups, placed models and sprites are made in
// it (GestorEscenariosFalso has none).
struct EscenariosConEscena : GestorEscenariosFalso {
  // Held by value, so the scene lives exactly as long as this manager and anything built in it
  // must go first.
  GEFondo3D fondo;
  // Scenario 0 is ready without calling Init. A later Init would append its scenarios after this
  // one.
  explicit EscenariosConEscena(const char* szNombre = "CUARTEL") {
    escenarios.resize(1);
    escenarios[0].sNombre = szNombre;
  }
  GEFondo3D* GetFondo(int32_t i) override { return i == 0 ? &fondo : nullptr; }
};

struct IntendenciaFalsa : IIntendencia, Vivo {
  int32_t Init(const CMsb*) override {
    Anota("intendencia.Init");
    return Falla("intendencia") ? 1 : 0;
  }
  void Run() override { Anota("intendencia.Run"); }
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* p) override { return RegistroFalso(bGraba, p, 0x17).Fin(); }
};

struct GruposScriptFalso : IGruposScript, Vivo {
  // Static so that it can still be read after the world has destroyed the fake. It holds
  // "(ninguna)" when Lee got null and "?" when the section had no ORIGEN.
  static inline std::string s_UltimaSeccion;
  int32_t Lee(const CMsb* p) override {
    s_UltimaSeccion = p ? Texto(p, "ORIGEN", "?") : "(ninguna)";
    Anota("grupos.Lee " + s_UltimaSeccion);
    return Falla("grupos") ? 1 : 0;
  }
  void SegundaPasada() override { Anota("grupos.SegundaPasada"); }
  void Run() override { Anota("grupos.Run"); }
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* p) override { return RegistroFalso(bGraba, p, 0x6A).Fin(); }
};

struct SonidosLogicosFalso : ISonidosLogicos, Vivo {
  // Every SetRadio call in order, repeats included; nothing is merged by sound.
  std::vector<std::pair<uint32_t, float>> radios;
  int32_t Init() override { return Falla("sonidos") ? 1 : 0; }
  void Run() override { Anota("sonidos.Run"); }
  int32_t SetRadio(uint32_t u, float f) override {
    radios.push_back({u, f});
    return 0;
  }
};

struct VistaMostradaFalsa : IVistaMostrada, Vivo {
  // A borrowed pointer: this fake neither frees it nor notices when the unit goes away.
  IBicho* pBicho = nullptr;
  int32_t Init() override { return 0; }
  void SetBicho(IBicho* p) override { pBicho = p; }
  IBicho* GetBicho() const override { return pBicho; }
  void Actualiza() override { Anota("vista.Actualiza"); }
};

struct MapaInvasionFalso : IMapaInvasion, Vivo {
  int32_t Lee(const CMsb*) override { return Falla("invasion") ? 1 : 0; }
  // Has its own switch because a failure under "invasion" would already show in Lee, leaving the
  // second pass's failure impossible to reach separately.
  int32_t SegundaPasada(const CMsb*) override { return Falla("invasion2") ? 1 : 0; }
  void Run() override { Anota("invasion.Run"); }
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* p) override { return RegistroFalso(bGraba, p, 0x1F).Fin(); }
};

struct GrafosRutasFalso : IGrafosRutas, Vivo {
  int32_t Init() override { return 0; }
  int32_t Lee(const CMsb*) override { return Falla("rutas") ? 1 : 0; }
  void Prepara() override { Anota("rutas.Prepara"); }
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* p) override { return RegistroFalso(bGraba, p, 0x52).Fin(); }
};

struct GranadasFalsas : IGranadasPendientes, Vivo {
  int32_t Init() override { return Falla("granadas") ? 1 : 0; }
  void Run() override { Anota("granadas.Run"); }
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* p) override { return RegistroFalso(bGraba, p, 0x47).Fin(); }
};

struct CableFalso : ICable, Vivo {
  std::string sNombre;
  int32_t Init(const CMsb* p) override {
    sNombre = Texto(p, "NOMBRE");
    return 0;
  }
  void Run() override { Anota("cable.Run " + sNombre); }
  void PostInit() override { Anota("cable.PostInit " + sNombre); }
  void PostCarga() override {}
  // The pointer is into sNombre, so it holds only until the next Init or load.
  const char* GetNombre() const override { return sNombre.c_str(); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* p) override {
    RegistroFalso r(bGraba, p, 0xCA);
    r.Texto(sNombre);
    return r.Fin();
  }
};

// Reads ID, ESC, CONEXIONES (ids of the facades it touches) and FALLA.
struct FachadaFalsa : IFachada, Vivo {
  int32_t iId = 0, iEscenario = 0;
  std::vector<int32_t> conexiones;
  int32_t Init(const CMsb* p) override {
    iId = p ? p->GetIntDef("ID", 0) : 0;
    iEscenario = p ? p->GetIntDef("ESC", 0) : 0;
    if (const CMsb* c = p ? p->GetTagged("CONEXIONES") : nullptr)
      for (int32_t i = 0; i < c->GetNumIndexed(); ++i) conexiones.push_back(c->GetIndexed(i)->GetInt());
    return p && p->GetTagged("FALLA") ? 1 : 0;
  }
  int32_t GetId() const override { return iId; }
  int32_t GetIndiceEscenario() const override { return iEscenario; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* p) override {
    RegistroFalso r(bGraba, p, 0xFA);
    r.c.I32(iId);
    r.c.I32(iEscenario);
    r.c.I32(m_iGrupo);
    int32_t n = static_cast<int32_t>(conexiones.size());
    r.c.I32(n);
    // Each id takes four bytes, so a count of 3 needs at least 12 left in the stream. Checking
    // before the resize keeps a damaged count from sizing the vector.
    if (!r.c.Bien() || n < 0 || size_t(n) > r.c.Restantes() / 4) return 1;
    conexiones.resize(size_t(n));
    for (int32_t& k : conexiones) r.c.I32(k);
    return r.Fin();
  }
  void PostInit() override { Anota("fachada.PostInit " + std::to_string(iId)); }
  void EnlazaContiguas() override { Anota("fachada.Enlaza " + std::to_string(iId)); }
  void PostCarga() override {}
  // Floods the group depth first over the listed connections. m_iPasada marks the facades already
  // reached, so a new flood needs a pass number not used before. The facade it starts from is not
  // marked by this call, only if a neighbour leads back to it. Links are followed in the direction
  // listed, and ids the world does not know are skipped.
  void PropagaGrupo(int32_t iGrupo, int32_t iPasada) override {
    for (int32_t id : conexiones) {
      IFachada* f = g_pMundo ? g_pMundo->GetFachada(id) : nullptr;
      if (!f || f->m_iPasada == iPasada) continue;
      // Marked before going deeper: with facades 1 and 2 naming each other, marking afterwards
      // would bounce between them without end.
      f->m_iPasada = iPasada;
      f->m_iGrupo = iGrupo;
      f->PropagaGrupo(iGrupo, iPasada);
    }
  }
};

// Reads NOMBRE (may be absent) and FALLA.
struct ParedFalsa : IParedGolpeable, Vivo {
  std::string sNombre;
  // Tells an absent NOMBRE from an empty one: absent makes GetNombre return null, empty makes it
  // return "".
  bool bNombre = false;
  int32_t Init(const CMsb* p) override {
    bNombre = p && p->GetTagged("NOMBRE");
    sNombre = Texto(p, "NOMBRE");
    return p && p->GetTagged("FALLA") ? 1 : 0;
  }
  const char* GetNombre() const override { return bNombre ? sNombre.c_str() : nullptr; }
  int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* p) override {
    RegistroFalso r(bGraba != 0, p, 0x9A);
    r.c.Booleano(bNombre);
    r.Texto(sNombre);
    return r.Fin();
  }
};

struct AreaFalsa : IObjetoMundo, Vivo {
  int32_t InitConFachada(IFachada* f) override { return f ? 0 : 1; }
  int32_t InitConPared(IParedGolpeable* p) override { return p ? 0 : 1; }
  int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* p) override {
    RegistroFalso r(bGraba != 0, p, 0xA4);
    std::string t = m_szToken;
    r.Texto(t);
    CopiaCortada(m_szToken, sizeof m_szToken, t.c_str());
    return r.Fin();
  }
};

// A climbable wall: its scenario and side; its set-up fails under the switch "muro".
struct MuroFalso : IObjetoMundo, Vivo {
  int32_t iEscenario = -1;
  CLadoSector* pLado = nullptr;
  int32_t InitConLado(int32_t e, CLadoSector* l) override {
    // Both fields are stored before the switch is read, so they hold the arguments even when the
    // set-up fails. The side is not owned.
    iEscenario = e, pLado = l;
    return Falla("muro") ? 1 : 0;
  }
  int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* p) override {
    RegistroFalso r(bGraba != 0, p, 0x3E);
    r.c.I32(iEscenario);
    std::string t = m_szToken;
    r.Texto(t);
    CopiaCortada(m_szToken, sizeof m_szToken, t.c_str());
    // The side follows the record as a reference moved directly on the stream, so it is attempted
    // only once the record itself is good.
    if (r.Fin() || GrabaCargaLadoSectorRef(bGraba, &pLado, p) != 0) return 1;
    return 0;
  }
};

struct AutoTransfersFalso : IAutoTransfers, Vivo {
  int32_t Lee(const CMsb*) override { return Falla("autotransfers") ? 1 : 0; }
  // No records: the count 0.
  int32_t GrabaCargaRegistros(bool bGraba, CStreamGrabacarga* pStream) override {
    CCampoGrabacarga c(bGraba, pStream);
    int32_t n = 0;
    c.I32(n);
    // Saving writes 0. A load accepts nothing but 0, since this fake could not read the records
    // that another count would announce.
    return c.Bien() && n == 0 ? 0 : 1;
  }
};

// A factory that answers null (an allocation that failed) when its name is switched on.
template <class I, class T>
I* Crea(const char* szNombre) {
  // The "crea " prefix keeps a null object apart from a failed set-up: "crea muro" returns null
  // here, while "muro" lets the object be made and then fails InitConLado.
  if (Falla(std::string("crea ") + szNombre)) return nullptr;
  return new T;
}

// ---- Bullets, effects, particles ----

struct BalaFalsa : CBala, Vivo {
  int iImpactos = 0;
  int iVida = 3;
  bool PuedeImpactarA(IBicho*) override { return true; }
  int32_t GetBando() const override { return 2; }
  void Impacta(IBicho* p) override {
    ++iImpactos;
    Anota(std::string("bala.Impacta ") + p->m_szToken);
  }
  void Run() override {
    ++m_iTicksDesdeLanzamiento;
    // With the default of 3 the counter goes 2, 1, 0, so the bullet ends on its third Run. Impacts
    // are counted but do not shorten its life.
    if (--iVida <= 0) m_bTerminada = 1;
    Anota("bala.Run");
  }
};

struct EfectoFalso : CEfectoMundo, Vivo {
  int iTicks = 0;
  // Does not refill iTicks. Set it before launching; left at 0, the effect ends on its first Run.
  void Lanza() override {
    m_bEnMarcha = 1;
    m_bTerminado = 0;
  }
  void Run() override {
    // Recorded before the running check, so an effect that is not under way still shows that it
    // was called.
    Anota("efecto.Run");
    if (!m_bEnMarcha) return;
    if (--iTicks <= 0) {
      m_bEnMarcha = 0;
      m_bTerminado = 1;
    }
  }
};

struct ParticulaFalsa : GEEfecto, Vivo {
  int iTicks = 1;
  ParticulaFalsa() { m_uNumEmisores = 1; }
  void Actualiza() override {
    Anota("particula.Actualiza");
    // The emitter count set to 1 in the constructor drops to 0 after iTicks updates, the first one
    // by default.
    if (--iTicks <= 0) m_uNumEmisores = 0;
  }
  void Prepara(int32_t, const TRegistroVisor&, TRectVista&) override {}
};

// ---- Fixtures: explosion detectors, street lamps, 2D animators, smoke ----

// Reads TOKEN; FALLA refuses the item.
struct DetectorFalso : IDetectorExplosion, Vivo {
  std::string token;
  int32_t Lee(const CMsb* p) override {
    token = Texto(p, "TOKEN");
    Anota("detector.Lee " + token);
    return p && p->GetTagged("FALLA") ? 1 : 0;
  }
  void Libera() override { Anota("detector.Libera " + token); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* p) override {
    RegistroFalso r(bGraba, p, 0x44);
    r.Texto(token);
    return r.Fin();
  }
};

// Reads NOMBRE; answers CODIGO (default 0).
struct FarolaFalsa : IFarola, Vivo {
  std::string nombre;
  int32_t Lee(const CMsb* p) override {
    nombre = Texto(p, "NOMBRE");
    Anota("farola.Lee " + nombre);
    // The number goes back as it stands, so a definition can choose any return code and exercise
    // the caller's handling of each.
    return p ? p->GetIntDef("CODIGO", 0) : 0;
  }
  void Libera() override { Anota("farola.Libera " + nombre); }
};

// Animations by name: "CICLO*" loop over 8 frames, any other name plays 4 frames once, "" and an
// unknown scenario (-1) fail. One frame per tick.
struct Animador2dFalso : IAnimador2d, Vivo {
  float fFrame = 0;
  int32_t iFrames = 0, iEscenario = -1;
  bool bCiclica = false;
  TVector3 vPos{0, 0, 0};
  float fAngulo = 0, fRadio = 0, fAltura = 0;
  int32_t InitDecorado(int32_t iEsc, float r, float h, const char* sz, int32_t) override {
    // Refused before any field is changed, so a failed call leaves the earlier animation in place.
    if (iEsc < 0 || !sz || !sz[0]) return 1;
    iEscenario = iEsc, fRadio = r, fAltura = h;
    bCiclica = std::strncmp(sz, "CICLO", 5) == 0;
    iFrames = bCiclica ? 8 : 4;
    return 0;
  }
  void SetPosicionAngulo(const TVector3& v, float a) override { vPos = v, fAngulo = a; }
  void SetFrame(float f) override { fFrame = f; }
  float GetFrame() const override { return fFrame; }
  void Run() override {
    fFrame += 1;
    // Needs iFrames from InitDecorado. A loop of 8 goes from frame 7 back to 0; a single run of 4
    // reaches 3 and stays there.
    if (fFrame >= float(iFrames)) fFrame = bCiclica ? 0.0f : float(iFrames - 1);
  }
  int32_t GetNumFrames() const override { return iFrames; }
  bool EsCiclica() const override { return bCiclica; }
  int32_t Serializa(int32_t bGraba, CStreamGrabacarga* pStream) override {
    // Only the frame is saved. The frame count and looping must come from InitDecorado on the
    // receiving object.
    return GrabaCargaCampo(pStream, bGraba, &fFrame, sizeof fFrame);
  }
};

// A predefined position: NOMBRE names it, FALLA refuses the entry.
struct PosicionFalsa : IPosicionPredefinida, Vivo {
  int iPostInit = 0, iPostCarga = 0;
  int32_t Lee(const CMsb* p) override {
    if (!p || p->GetTagged("FALLA")) return 1;
    // An entry without NOMBRE is accepted and simply stays unnamed.
    if (p->GetTagged("NOMBRE")) {
      CopiaCortada(m_szNombre, sizeof m_szNombre, Texto(p, "NOMBRE").c_str());
      m_bTieneNombre = 1;
    }
    return 0;
  }
  void PostInit() override { ++iPostInit; }
  void PostCarga() override { ++iPostCarga; }
};

// The smoke decoration: its set-up fails under the switch "humo".
struct HumoFalso : CChuminada, Vivo {
  int32_t InitHumo(int32_t, const TVector3&, float, int32_t, int32_t, int32_t) override {
    Anota("humo.InitHumo");
    // Set before the switch is read, so m_bActivo is 1 after a failed set-up too.
    m_bActivo = 1;
    return Falla("humo") ? 1 : 0;
  }
};

// ---- Services and registry rows ----

inline TEntradaRegistro<Ente> g_FilasEntesFalsos[] = {{"EnteFalso", [] { return static_cast<Ente*>(new EnteFalso); }}};
// The class name picks the row. The first two share AreaFalsa, and so also the switch "crea area";
// the climbable wall answers to "crea muro".
inline TEntradaRegistro<IObjetoMundo> g_FilasAreasFalsas[] = {
    {"Fachada", [] { return Crea<IObjetoMundo, AreaFalsa>("area"); }},
    {"ParedGolpeable", [] { return Crea<IObjetoMundo, AreaFalsa>("area"); }},
    {"MuroEscalable", [] { return Crea<IObjetoMundo, MuroFalso>("muro"); }}};

// Every slot of g_ServiciosMundo that makes an object, filled with the fakes.
inline TServiciosMundo ServiciosFalsos() {
  // Returned by value: nothing changes until the caller installs it. The lambdas capture nothing
  // and read the switches when called, so switches may be set after the table is built.
  TServiciosMundo s;
  s.fnCreaBicho = [] { return Crea<IBicho, BichoFalso>("bicho"); };
  s.fnCreaGestorEscenarios = [] { return Crea<IGestorEscenarios, GestorEscenariosFalso>("escenarios"); };
  s.fnCreaCable = [] { return Crea<ICable, CableFalso>("cable"); };
  s.fnCreaFachada = [] { return Crea<IFachada, FachadaFalsa>("fachada"); };
  s.fnCreaParedGolpeable = [] { return Crea<IParedGolpeable, ParedFalsa>("pared"); };
  s.fnCreaAutoTransfers = [] { return Crea<IAutoTransfers, AutoTransfersFalso>("autotransfers"); };
  s.fnCreaGrafosRutas = [] { return Crea<IGrafosRutas, GrafosRutasFalso>("rutas"); };
  s.fnCreaMapaInvasion = [] { return Crea<IMapaInvasion, MapaInvasionFalso>("invasion"); };
  s.fnCreaSonidosLogicos = [] { return Crea<ISonidosLogicos, SonidosLogicosFalso>("sonidos"); };
  s.fnCreaVistaMostrada = [] { return Crea<IVistaMostrada, VistaMostradaFalsa>("vista"); };
  s.fnCreaDetectorExplosion = [] { return Crea<IDetectorExplosion, DetectorFalso>("detector"); };
  s.fnCreaPosicionPredefinida = [] { return Crea<IPosicionPredefinida, PosicionFalsa>("posicion"); };
  s.fnCreaFarola = [] { return Crea<IFarola, FarolaFalsa>("farola"); };
  s.fnCreaAnimador2d = [] { return Crea<IAnimador2d, Animador2dFalso>("animador2d"); };
  s.fnCreaGranadasPendientes = [] { return Crea<IGranadasPendientes, GranadasFalsas>("granadas"); };
  // The saved blocks of the crowd parameter tables and the allies' global vision groups are the
  // game's own; a world reads the crowd file only where a test asks for it (ConTablasChusma).
  s.fnGrabaCargaParametrosChusma = GrabaCargaParametricaChusma;
  s.fnGrabaCargaVistaGlobal = GrabaCargaVistaGlobal;
  s.fnCreaIntendencia = [] { return Crea<IIntendencia, IntendenciaFalsa>("intendencia"); };
  s.fnCreaGruposScript = [] { return Crea<IGruposScript, GruposScriptFalso>("grupos"); };
  s.fnPuertaTieneHermana = [](const IBicho* p) {
    // The cast is unchecked, so this entry is valid only in worlds whose units passed here are all
    // BichoFalso.
    return static_cast<const BichoFalso*>(p)->pHermana != nullptr;
  };
  s.fnPermiteVistasAlemanes = [] { return !Falla("sin vistas alemanas"); };
  s.fnAvanzaProgreso = [](int32_t f, int32_t p, int32_t c) {
    Anota("progreso " + std::to_string(f) + " " + std::to_string(p) + " " + std::to_string(c));
  };
  return s;
}

// ---- The checksum of a world ----

// The world checksum of the tests (tests/Support); a fake unit adds its random state through the
// per-unit hook.
using ::SumaMundo;
inline void SumaBichoFalso(SumaHash& s, const IBicho& b) {
  // Units of other types add nothing. Including the seed exposes two worlds whose units stand in
  // the same place but would move differently on the next tick.
  if (auto* f = dynamic_cast<const BichoFalso*>(&b)) s.Valor(f->aleatorio.m_uSemilla);
}
// The constant exists for its initialiser, which installs the hook during static initialisation in
// any program that includes this header. Assigning g_fnSumaBicho again later drops the random
// state from the checksum.
inline const bool kSumaBichoFalso = (g_fnSumaBicho = SumaBichoFalso, true);

}  // namespace mundo_prueba
