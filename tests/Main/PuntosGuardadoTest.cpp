// Every save point of every sample mission, in the real program on a copy of the sample data.
// Each mission the built DATA tree holds (every DATA\MISIONES\<folder>\<name>.MIS, so a mission
// added later is in the list) is played from its start while a fixed script of orders and events
// sets the barracks' and the yard's actors going; at its save points the game is saved, and later
// loaded into a fresh world: save -> load -> save must give the same bytes, and the loaded run
// must give the unbroken run's world checksum every tick for the next 500 ticks and its saved
// bytes at their end. A difference names the mission, the save point and its tick, the first
// differing tick and its units (with their room: a room is a part of a scenario's sector map that
// no sector joins to another, so the barracks' rooms added later are named too) and the first
// differing tagged section of the saved games.
//
// The default run keeps three save points a mission; VELTA_PUNTOS_GUARDADO=largo runs the long
// form (at least eight over the first 3,000 ticks, among them an alarm zone, a patrol in
// conflict, a driven vehicle, a unit on a facade, on a cable and on a ladder, a ticking bomb and a
// waiting script line).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CopiaMuestra.h"
#include "Base/BytesLE.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/ComporEscala.h"
#include "Juego/Comportamientos/SubEstadosDisparo.h"
#include "Juego/Comportamientos/ComporExplosivos.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Intendencia/Int_Score.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/InfoExplosivos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/ZonasAlarma.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Main/Programa.h"
#include "../Juego/Unidades/StreamMemoria.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"
#include "Support/SumaMundo.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kTicksPuntos = 3000;  // the save points lie within the first ticks
constexpr uint32_t kTicksVentana = 500;  // compared after each load

// ---- The sample's missions ----

struct TMision {
  std::string sCarpeta, sNombre;
};

// Every mission file of the built sample, by folder and name.
std::vector<TMision> MisionesMuestra() {
  std::vector<TMision> v;
  std::error_code e;
  const fs::path raiz = fs::path(VELTA_RUN_DIR) / "DATA" / "MISIONES";
  for (const auto& d : fs::directory_iterator(raiz, e)) {
    if (!d.is_directory()) continue;
    for (const auto& f : fs::directory_iterator(d.path(), e)) {
      std::string sExt = f.path().extension().string();
      for (char& c : sExt) c = char(std::toupper(static_cast<unsigned char>(c)));
      if (f.is_regular_file() && sExt == ".MIS")
        v.push_back({d.path().filename().string(), f.path().stem().string()});
    }
  }
  std::sort(v.begin(), v.end(), [](const TMision& a, const TMision& b) {
    return std::tie(a.sCarpeta, a.sNombre) < std::tie(b.sCarpeta, b.sNombre);
  });
  return v;
}

std::string NombreCaso(const ::testing::TestParamInfo<TMision>& i) {
  std::string s = i.param.sNombre == i.param.sCarpeta ? i.param.sNombre : i.param.sNombre + "_" + i.param.sCarpeta;
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

// ---- Reading the world ----

CBicho* Unidad(const char* sz) { return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, false)) : nullptr; }
MotorPeaton* MotorDe(const char* sz) {
  CBicho* b = Unidad(sz);
  return b ? dynamic_cast<MotorPeaton*>(b->m_pMotor) : nullptr;
}
bool OrdenAcabada(const char* sz) {
  const CBicho* b = Unidad(sz);
  return b && b->m_pMotor && b->m_pMotor->GetEstadoOrden() != Motor::EJECUTANDO;
}

template <class F>
bool AlgunBicho(F fn) {
  for (auto* n = g_pMundo->m_lBichos.m_Lista.Primero(); n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n))
    if (const auto* b = dynamic_cast<const CBicho*>(n->m_Elemento); b && fn(*b)) return true;
  return false;
}

bool HayZonaDeAlarma() { return g_pMundo->m_pGestorZonasAlarma && g_pMundo->m_pGestorZonasAlarma->m_lZonas.Num() > 0; }
bool HayPatrullaEnConflicto() {
  for (auto* n = g_pMundo->m_lEntes.Primero(); n; n = g_pMundo->m_lEntes.Siguiente(n))
    if (const auto* p = dynamic_cast<const EntePatrulla*>(n->m_Elemento))
      if (p->GetEstado() >= EP_CONFLICTO_APUNTANDO && p->GetEstado() <= EP_CONFLICTO_DETENIENDO) return true;
  return false;
}
bool HayVehiculoConducido() {
  return AlgunBicho([](const CBicho& b) { return b.m_pUsoHabitaculo && b.m_pUsoHabitaculo->m_bConduciendo; });
}
bool HayUnidadEnFachada() {
  return AlgunBicho([](const CBicho& b) {
    const auto* m = dynamic_cast<const MotorPeaton*>(b.m_pMotor);
    return m && m->m_pFachada;
  });
}
bool HayUnidadEnCable() {
  return AlgunBicho([](const CBicho& b) {
    const auto* m = dynamic_cast<const MotorPeaton*>(b.m_pMotor);
    return m && m->m_pCable;
  });
}
bool HayUnidadEnEscala() {
  return AlgunBicho([](const CBicho& b) {
    const auto* m = dynamic_cast<const MotorPeaton*>(b.m_pMotor);
    return m && m->m_pEscala && b.m_eEstadoFisico == FST_ESCALANDO;
  });
}
bool HayBombaEnMarcha() {
  return AlgunBicho([](const CBicho& b) {
    const auto* k = dynamic_cast<const ComporBomba*>(b.m_pComportamiento);
    return k && (k->m_Info.uFlags & EXPLOSIVO_ACTIVADO) && !(k->m_Info.uFlags & EXPLOSIVO_EXPLOTADO);
  });
}
bool HayLineaEsperando() {
  auto* g = dynamic_cast<GestorGruposScript*>(g_pMundo->m_pGruposScript);
  for (int32_t i = 0; g && i < g->GetNumGrupos(); ++i)
    if (g->GetGrupo(i)->m_bEsperando) return true;
  return false;
}

// ---- The script of orders and events ----

// A step of an actor: given once, at its tick or later, when the step before it has been given and
// its own condition holds. The steps read only the world, so a loaded run gives them on the same
// ticks as the unbroken one. A step whose units the mission lacks ends its actor's script.
struct TPaso {
  uint32_t uDesde;
  std::function<bool()> fnListo;  // null: ready
  std::function<bool()> fnHaz;    // false: this mission has not the units it needs
};
struct TActor {
  const char* szQue;
  std::vector<TPaso> pasos;
};

bool Ordena(const char* szBicho, const TOrdenUsuario& o) {
  CBicho* b = Unidad(szBicho);
  return b && g_pJuego->DaOrden(b, &o) == 0;
}

// The sector side of the yard's climbable wall under the terrace.
CLadoSector* MuroTerraza() {
  CMapaSectores* mapa = g_pMundo->GetMapaSectores(0);
  CSector* pNorte = mapa ? mapa->GetSector2D(380, 400) : nullptr;
  CSector* pTerraza = mapa ? mapa->GetSector2D(460, 400) : nullptr;
  for (uint32_t i = 0; pNorte && i < pNorte->m_nLados; ++i)
    if (pNorte->m_pLados[i].EsEscalable() && pNorte->m_pLados[i].m_pVecino == pTerraza) return &pNorte->m_pLados[i];
  return nullptr;
}

std::vector<TActor> Guion() {
  std::vector<TActor> v;
  // COMANDO climbs the house's facade 1 and stays on it.
  v.push_back({"COMANDO on the house's facade", {{100, nullptr, [] {
                  Fachada* f = dynamic_cast<Fachada*>(g_pMundo->GetFachada(1));
                  const CBicho* b = Unidad("COMANDO");
                  const CMapaSectores* mapa = b ? g_pMundo->GetMapaSectores(b->m_iEscenario) : nullptr;
                  if (!f || !mapa) return false;
                  TOrdenUsuario o;
                  o.eVerbo = V_TREPA_PARED;
                  o.u.InfoAccesoAFachada.pos1 = {{84, 58, 60}, nullptr};
                  o.u.InfoAccesoAFachada.pos2 = {{84, 46, 0}, mapa->GetSector2D(84, 46)};
                  o.u.InfoAccesoAFachada.pFachada = f;
                  return Ordena("COMANDO", o);
                }}}});
  // The yard's cable walker gets onto the yard's cable and goes along it, hanging there.
  v.push_back({"the yard's cable walker",
               {{150, nullptr,
                 [] {
                   MotorPeaton* m = MotorDe("COLGADOR");
                   auto* c = dynamic_cast<CCable*>(g_pMundo->GetCable("CABLE_PATIO"));
                   if (!m || !c) return false;
                   m->PasaCable(c);
                   return true;
                 }},
                {150, [] { return OrdenAcabada("COLGADOR"); },
                 [] {
                   MotorPeaton* m = MotorDe("COLGADOR");
                   return m && (m->GotoPosCable(TVector3{240, 100, 0}), true);
                 }}}});
  // The yard's climber goes up the terrace's wall, to the foot of its ladder and up the ladder.
  v.push_back({"the yard's climber",
               {{200, nullptr,
                 [] {
                   MotorPeaton* m = MotorDe("TREPADOR");
                   CLadoSector* pMuro = MuroTerraza();
                   return m && pMuro && (m->EscalaPared(pMuro), true);
                 }},
                {200, [] { return OrdenAcabada("TREPADOR"); },
                 [] {
                   MotorPeaton* m = MotorDe("TREPADOR");
                   return m && (m->GotoVel({490, 460, 45}, 1.6f, 0), true);
                 }},
                {200, [] { return OrdenAcabada("TREPADOR"); },
                 [] {
                   MotorPeaton* m = MotorDe("TREPADOR");
                   CBicho* e = Unidad("ESCALA_TERRAZA");
                   if (!m || !e || e->m_eTipoInfoEspecial != INFO_ESPECIAL_ESCALA) return false;
                   m->EscalaEscala(static_cast<TInfoEscala*>(e->m_pInfoEspecial), 1);
                   return true;
                 }}}});
  // The courtyard's patrol is shown the prisoner: it aims at him, then arrests him.
  v.push_back({"the courtyard's patrol and its prisoner", {{1500, nullptr, [] {
                  CBicho* b = Unidad("PRISIONERO_PATIO");
                  return b && g_pMundo->GetEnte("PATRULLA_PATIO", false) &&
                         (g_pMundo->MeteBichoEnListas(b, FL_LISTA_VISI), true);
                }}}});
  // The fight room's guard falls to BLANCO; his body is laid before ALEMAN_OIDO, who gives the
  // alarm.
  v.push_back({"the fight room's guard and his body",
               {{1550, nullptr,
                 [] {
                   CBicho* g = Unidad("ALEMAN_GUARDIA");
                   CBicho* b = Unidad("BLANCO");
                   if (!g || !b || !Unidad("ALEMAN_OIDO")) return false;
                   TImpacto impacto;
                   impacto.InitDeTabla(TImpacto::TIPO_MORTAL);
                   const TVector3& v = b->m_Pos.vPos;
                   TMensajeImpacto m{b, nullptr, &impacto, v.x, v.y, v.z, b->m_Pos.pSector, 0};
                   g->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
                   return true;
                 }},
                {1550, [] { return Unidad("ALEMAN_GUARDIA")->m_uFlagsBicho & FL_BICHO_MUERTO; },
                 [] {
                   CBicho* g = Unidad("ALEMAN_GUARDIA");
                   CBicho* o = Unidad("ALEMAN_OIDO");
                   if (!g->m_pMotor || !o) return false;
                   const TVector3 v = o->m_Pos.vPos;
                   g->m_pMotor->Teleport(o->m_Pos.pSector, TVector3{v.x + 70.0f, v.y, v.z}, 0x80000000u, false);
                   return true;
                 }}}});
  // The barracks' time bomb is armed.
  v.push_back({"the barracks' bomb", {{1650, nullptr, [] {
                  CBicho* b = Unidad("BOMBA_CUARTEL");
                  return b && (b->RecibeMensaje(MSG_EXPLOTA_BOMBA_EXPLOTA, 0), true);
                }}}});
  return v;
}

// Where each actor's script stands: the next step of each, and whether it was dropped.
struct TEstadoGuion {
  std::vector<size_t> siguiente;
  std::vector<bool> sinUnidades;
};

void AplicaGuion(const std::vector<TActor>& guion, TEstadoGuion& e) {
  const uint32_t t = g_pJuego->GetTicks();
  for (size_t i = 0; i < guion.size(); ++i) {
    if (e.sinUnidades[i] || e.siguiente[i] >= guion[i].pasos.size()) continue;
    const TPaso& p = guion[i].pasos[e.siguiente[i]];
    if (t < p.uDesde || (p.fnListo && !p.fnListo())) continue;
    if (p.fnHaz()) ++e.siguiente[i];
    else e.sinUnidades[i] = true;
  }
}

// ---- The save points ----

struct TPuntoDef {
  const char* szQue;
  uint32_t uDesde;
  bool (*fnHay)();  // null: at its tick
  bool bCorto;      // one of the default run's three
};

const TPuntoDef kPuntos[] = {
    {"tick 300", 300, nullptr, true},
    {"a script line waits", 400, HayLineaEsperando, false},
    {"a vehicle is driven", 500, HayVehiculoConducido, false},
    {"a unit on a facade", 600, HayUnidadEnFachada, false},
    {"a unit on a cable", 700, HayUnidadEnCable, false},
    {"a unit on a ladder", 200, HayUnidadEnEscala, false},
    {"a patrol in conflict", 1500, HayPatrullaEnConflicto, true},
    {"an alarm zone", 1550, HayZonaDeAlarma, false},
    {"a bomb ticks", 1660, HayBombaEnMarcha, true},
    {"tick 2300", 2300, nullptr, false},
    {"tick 3000", 3000, nullptr, false},
};

bool FormaLarga() {
  const char* sz = std::getenv("VELTA_PUNTOS_GUARDADO");
  return sz && std::strcmp(sz, "largo") == 0;
}

// ---- Rooms ----

// The rooms of each scenario: the parts of its sector map joined by sector sides. Each sector
// gets its room's label, the scenario's name followed by the room's x extent when it has more
// than one.
std::map<const CSector*, std::string> Habitaciones() {
  std::map<const CSector*, std::string> m;
  const CMapasSectores* pMapas = g_pMundo->m_pMapasSectores;
  for (uint32_t i = 0; pMapas && i < pMapas->m_nMapas; ++i) {
    const CMapaSectores& mapa = *pMapas->GetMapa(int32_t(i));
    const uint32_t n = mapa.GetNumSectores();
    std::vector<int32_t> sala(n, -1);
    std::vector<std::pair<float, float>> extension;
    std::map<const CSector*, uint32_t> indice;
    for (uint32_t k = 0; k < n; ++k) indice[mapa.GetSectorPorIndice(k)] = k;
    for (uint32_t k = 0; k < n; ++k) {
      if (sala[k] >= 0) continue;
      const int32_t s = int32_t(extension.size());
      extension.push_back({1e30f, -1e30f});
      std::vector<uint32_t> pila{k};
      sala[k] = s;
      while (!pila.empty()) {
        const CSector* p = mapa.GetSectorPorIndice(pila.back());
        pila.pop_back();
        extension[size_t(s)] = {std::min(extension[size_t(s)].first, p->m_fXMin),
                                std::max(extension[size_t(s)].second, p->m_fXMax)};
        for (uint32_t l = 0; l < p->m_nLados; ++l) {
          const auto it = indice.find(p->m_pLados[l].m_pVecino);
          if (it == indice.end() || sala[it->second] >= 0) continue;
          sala[it->second] = s;
          pila.push_back(it->second);
        }
      }
    }
    const char* szEscenario = g_pMundo->m_pGestorEscenarios ? g_pMundo->m_pGestorEscenarios->GetNombre(int32_t(i)) : "";
    for (uint32_t k = 0; k < n; ++k) {
      std::string s = szEscenario ? szEscenario : "";
      if (extension.size() > 1) {
        char sz[64];
        std::snprintf(sz, sizeof sz, " x %.0f-%.0f", double(extension[size_t(sala[k])].first),
                      double(extension[size_t(sala[k])].second));
        s += sz;
      }
      m[mapa.GetSectorPorIndice(k)] = s;
    }
  }
  return m;
}

// ---- Saved games ----

// A saved game's name for the game, and its path for the test.
std::string Fichero(const std::string& s) { return "OUTPUT\\" + s + ".SAV"; }
std::string Ruta(const std::string& s) { return "OUTPUT/" + s + ".SAV"; }

std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The tagged section of a saved game that holds byte i: the last top-level section opened before
// it, the last unit record (by its token) or block, and the innermost record tag.
std::string SeccionEn(const std::string& a, size_t i) {
  static const char* const kSecciones[] = {"MUND", "SUPR", "GVVI"};
  static const char* const kBloques[] = {"LIST", "MISA", "MAPA"};
  static const char* const kRegistros[] = {"ENTE", "CPAT", "ALES", "SENT", "GMOV", "CHUS", "ENCU", "PRCH", "VCHC",
                                           "LIAR", "COMP", "AGUA", "MIRA"};
  std::string sSeccion = "header", sBloque, sRegistro;
  const auto es = [&](size_t k, const char* sz) { return std::memcmp(a.data() + k, sz, 4) == 0; };
  for (size_t k = 0; k + 4 <= i && k + 4 <= a.size(); ++k) {
    for (const char* sz : kSecciones)
      if (es(k, sz)) sSeccion = sz, sBloque.clear(), sRegistro.clear();
    for (const char* sz : kBloques)
      if (es(k, sz)) sBloque = sz, sRegistro.clear();
    for (const char* sz : kRegistros)
      if (es(k, sz)) sRegistro = sz;
    if (es(k, "BICH") && k + 8 <= a.size()) {
      // The unit's token follows its tag: a length with the terminator, then the characters.
      const uint32_t n = LeeU32LE(reinterpret_cast<const uint8_t*>(a.data()) + k + 4);
      if (n > 0 && n <= 32 && k + 8 + n <= a.size()) sBloque = "BICH " + std::string(a.data() + k + 8, n - 1), sRegistro.clear();
    }
  }
  std::string s = sSeccion;
  if (!sBloque.empty()) s += " > " + sBloque;
  if (!sRegistro.empty()) s += " > " + sRegistro;
  return s + " (byte " + std::to_string(i) + ")";
}

// "" when equal, else where they first differ: past the file's envelope ("SAVT" and the length,
// which differs whenever any section's length does).
std::string Difieren(const std::string& a, const std::string& b) {
  if (a == b) return "";
  size_t i = std::min<size_t>({8, a.size(), b.size()});
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "first differing section " + SeccionEn(a, i) + ", sizes " + std::to_string(a.size()) + " and " +
         std::to_string(b.size());
}

// The mission logic counts the loads in its score: a loaded world has one more than the world it
// was saved from. The count goes back to the unbroken run's before its saves are compared.
void QuitaCuentaCarga(int32_t iCargas) {
  auto* p = g_pMundo ? dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr;
  if (p && p->GetScore()) p->GetScore()->m_iCargas = iCargas;
}

int32_t CuentaCargas() {
  auto* p = g_pMundo ? dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr;
  return p && p->GetScore() ? p->GetScore()->m_iCargas : 0;
}

// ---- The run ----

// Each unit's checksum in list order, and the world's.
// Each unit's checksum in list order, and the world's after each of its parts (the last one is the
// world's checksum).
struct TSumas {
  std::vector<uint64_t> partes, bichos;
  uint64_t Mundo() const { return partes.empty() ? 0 : partes.back(); }
};
TSumas Sumas() {
  TSumas s;
  for (const auto& [sParte, h] : SumaMundoPorPartes(*g_pMundo)) s.partes.push_back(h);
  for (auto* n = g_pMundo->m_lBichos.m_Lista.Primero(); n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n))
    s.bichos.push_back(SumaBichoSolo(*n->m_Elemento));
  return s;
}

struct TPuntoTomado {
  std::string sQue;
  uint32_t uTick = 0;
  TEstadoGuion guion;
  std::string sFichero, sFicheroFin;
  std::vector<TSumas> sumas;  // the unbroken run's, ticks uTick + 1 ... uTick + 500
};

struct TResultado {
  std::vector<std::string> fallos;
  std::vector<std::string> puntos;       // "what at tick"
  std::set<std::string> condiciones;     // the conditions seen at some save point
  std::set<std::string> salas;           // rooms holding executing units
  size_t nTicksComparados = 0;
  int32_t iArranque = -1;
};
TResultado g_Resultado;
TMision g_Mision;
// Every save of the unbroken run, by the tick after which it was made. A save is part of a run: a
// weapon list is scanned again when it is saved, so the loaded run saves where the unbroken one did.
std::multiset<uint32_t> g_Grabaciones;

// What the saved games hold to be compared, by name: each file without the physical sounds'
// block (what the sound engine played: its channels' positions and the repeat table's clock run
// with the sound device, not with the world) and with its length word told so.
std::map<std::string, std::string> g_Guardadas;

bool GrabaParaComparar(CJuego& juego, const std::string& s) {
  if (juego.GrabaPartida(Fichero(s).c_str()) != 0) return false;
  std::string partida = Lee(Ruta(s));
  StreamMemoria bloque;
  if (g_pMundo->m_GestorSonidosFisicos.GrabaCarga(1, &bloque) != 0) return false;
  const size_t i = partida.find(std::string(bloque.datos.begin(), bloque.datos.end()));
  if (bloque.datos.empty() || i == std::string::npos || i < 8) return false;
  partida.erase(i, bloque.datos.size());
  PonU32LE(reinterpret_cast<uint8_t*>(partida.data()) + 4, uint32_t(partida.size() - 8));
  g_Guardadas[s] = std::move(partida);
  return true;
}

// A save of the unbroken run.
bool Graba(CJuego& juego, const std::string& s) {
  g_Grabaciones.insert(juego.GetTicks());
  return GrabaParaComparar(juego, s);
}


// The first part of the checksum and the units that differ from the unbroken run's sums, with
// the units' rooms.
std::string QueDifiere(const TSumas& ahora, const TSumas& antes) {
  const auto partes = SumaMundoPorPartes(*g_pMundo);
  std::string sParte = "?";
  for (size_t k = 0; k < partes.size() && k < antes.partes.size(); ++k)
    if (partes[k].second != antes.partes[k]) {
      sParte = partes[k].first;
      break;
    }
  sParte = "first in " + sParte + "; ";
  if (ahora.bichos.size() != antes.bichos.size())
    return sParte + "the world holds " + std::to_string(ahora.bichos.size()) + " units, the unbroken run " +
           std::to_string(antes.bichos.size());
  const auto salas = Habitaciones();
  std::string s;
  size_t i = 0, n = 0;
  for (auto* p = g_pMundo->m_lBichos.m_Lista.Primero(); p; p = g_pMundo->m_lBichos.m_Lista.Siguiente(p), ++i) {
    if (ahora.bichos[i] == antes.bichos[i] || ++n > 6) continue;
    const auto it = salas.find(p->m_Elemento->m_Pos.pSector);
    s += std::string(s.empty() ? "" : ", ") + p->m_Elemento->m_szToken + " [" + (it == salas.end() ? "?" : it->second) + "]";
  }
  return sParte + (s.empty() ? "no unit differs" : "units " + s + (n > 6 ? " and " + std::to_string(n - 6) + " more" : ""));
}

// The unbroken run: the script played, each save point saved when its condition first holds, and
// the 500 ticks after each kept.
std::vector<TPuntoTomado> CorridaEntera(CJuego& juego, const std::vector<TActor>& guion, bool bLarga) {
  std::vector<TPuntoTomado> puntos;
  std::vector<bool> tomado(std::size(kPuntos), false);
  TEstadoGuion e{std::vector<size_t>(guion.size(), 0), std::vector<bool>(guion.size(), false)};
  const uint32_t t0 = g_pJuego->GetTicks();
  uint32_t uFin = t0;
  const auto todos = [&] {
    for (size_t k = 0; k < std::size(kPuntos); ++k)
      if ((bLarga || kPuntos[k].bCorto) && !tomado[k]) return false;
    return true;
  };
  // The run goes on to the last window's end; while a point is still to come, to the points' end.
  for (uint32_t t = t0; t < uFin || (!todos() && t < t0 + kTicksPuntos);) {
    AplicaGuion(guion, e);
    juego.TickMundo();
    ++t;
    // Every window's sums before any save of the tick: a save applies the lists' queued changes.
    for (TPuntoTomado& p : puntos)
      if (t > p.uTick && t <= p.uTick + kTicksVentana) p.sumas.push_back(Sumas());
    for (TPuntoTomado& p : puntos)
      if (t == p.uTick + kTicksVentana && !Graba(juego, p.sFicheroFin))
        g_Resultado.fallos.push_back("the save at the end of " + p.sQue + "'s window fails");
    if (t > t0 + kTicksPuntos) continue;
    std::string sQue;
    for (size_t k = 0; k < std::size(kPuntos); ++k) {
      const TPuntoDef& d = kPuntos[k];
      if (tomado[k] || (!bLarga && !d.bCorto) || t < t0 + d.uDesde) continue;
      if (d.fnHay ? !d.fnHay() : t != t0 + d.uDesde) continue;
      tomado[k] = true;
      sQue += std::string(sQue.empty() ? "" : ", ") + d.szQue;
    }
    if (sQue.empty()) continue;
    TPuntoTomado p;
    p.sQue = sQue;
    p.uTick = t;
    p.guion = e;
    p.sFichero = "P" + std::to_string(t);
    p.sFicheroFin = p.sFichero + "F";
    // Every condition that holds here is proven at this point too.
    for (const TPuntoDef& d : kPuntos)
      if (d.fnHay && d.fnHay()) g_Resultado.condiciones.insert(d.szQue);
    if (!Graba(juego, p.sFichero)) {
      g_Resultado.fallos.push_back("the save at " + sQue + " (tick " + std::to_string(t) + ") fails");
      continue;
    }
    puntos.push_back(std::move(p));
    uFin = t + kTicksVentana;
  }
  for (size_t k = 0; k < std::size(kPuntos); ++k)
    if ((bLarga || kPuntos[k].bCorto) && !tomado[k])
      g_Resultado.fallos.push_back(std::string("no save point: ") + kPuntos[k].szQue + " never held");
  return puntos;
}

// One save point: loaded into a fresh world, saved again at once, then played for 500 ticks
// against the unbroken run.
void CompruebaPunto(CJuego& juego, const std::vector<TActor>& guion, const TPuntoTomado& p) {
  const std::string sDonde = g_Mision.sNombre + ", save point " + p.sQue + " at tick " + std::to_string(p.uTick);
  if (juego.CargaPartida(Fichero(p.sFichero).c_str()) != 0 || !g_pMundo)
    return g_Resultado.fallos.push_back(sDonde + ": the load fails");
  QuitaCuentaCarga(CuentaCargas() - 1);
  if (!GrabaParaComparar(juego, "OTRA")) return g_Resultado.fallos.push_back(sDonde + ": the second save fails");
  if (const std::string d = Difieren(g_Guardadas[p.sFichero], g_Guardadas["OTRA"]); !d.empty())
    g_Resultado.fallos.push_back(sDonde + ": save -> load -> save gives other bytes: " + d);
  for (size_t n = g_Grabaciones.count(p.uTick); n > 1; --n) GrabaParaComparar(juego, "ESPEJO");
  // The ticks go on to the window's end whatever happened; the first differing one is named.
  // The unbroken run's other saves in the window are made again (the window's end is compared).
  TEstadoGuion e = p.guion;
  bool bDistinta = false;
  for (size_t k = 0; k < p.sumas.size(); ++k) {
    AplicaGuion(guion, e);
    juego.TickMundo();
    const uint32_t t = juego.GetTicks();
    ++g_Resultado.nTicksComparados;
    if (!bDistinta) {
      const TSumas ahora = Sumas();
      if (ahora.Mundo() != p.sumas[k].Mundo()) {
        bDistinta = true;
        g_Resultado.fallos.push_back(sDonde + ": the checksum differs from tick " + std::to_string(t) + " (" +
                                     std::to_string(k + 1) + " after the load): " + QueDifiere(ahora, p.sumas[k]));
      }
    }
    if (t == p.uTick + kTicksVentana) break;
    for (size_t n = g_Grabaciones.count(t); n > 0; --n) GrabaParaComparar(juego, "ESPEJO");
  }
  QuitaCuentaCarga(0);
  if (!GrabaParaComparar(juego, "OTRA")) return g_Resultado.fallos.push_back(sDonde + ": the window's last save fails");
  if (const std::string d = Difieren(g_Guardadas[p.sFicheroFin], g_Guardadas["OTRA"]); !d.empty())
    g_Resultado.fallos.push_back(sDonde + ": the saved games " + std::to_string(kTicksVentana) +
                                 " ticks later differ: " + d);
}

// The rooms with units that run (in the execution list), for the run's figures.
void AnotaSalas() {
  const auto salas = Habitaciones();
  for (auto* n = g_pMundo->m_lBichosEjec.m_Lista.Primero(); n; n = g_pMundo->m_lBichosEjec.m_Lista.Siguiente(n)) {
    const auto it = salas.find(n->m_Elemento->m_Pos.pSector);
    if (it != salas.end()) g_Resultado.salas.insert(it->second);
  }
}

test_support::LogCapture* g_pLog = nullptr;

// The log's error lines from the given offset on, each once.
std::set<std::string> LineasError(size_t iDesde) {
  std::set<std::string> v;
  const std::string& t = g_pLog->text;
  for (size_t i = t.find("ERR", iDesde); i != std::string::npos; i = t.find("ERR", i + 1))
    v.insert(t.substr(i, t.find('\n', i) - i));
  return v;
}

int32_t ArranquePuntos(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Resultado.iArranque = juego.ArrancaMision(g_Mision.sCarpeta.c_str(), g_Mision.sNombre.c_str());
  if (g_Resultado.iArranque != 0 || !g_pMundo) return 1;
  AnotaSalas();
  const std::vector<TActor> guion = Guion();
  const std::vector<TPuntoTomado> puntos = CorridaEntera(juego, guion, FormaLarga());
  // The loaded runs log no error that the unbroken run did not.
  const size_t iCargas = g_pLog->text.size();
  const std::set<std::string> errores = LineasError(0);
  for (const TPuntoTomado& p : puntos) {
    g_Resultado.puntos.push_back(p.sQue + " at tick " + std::to_string(p.uTick));
    CompruebaPunto(juego, guion, p);
  }
  for (const std::string& e : LineasError(iCargas))
    if (!errores.count(e)) g_Resultado.fallos.push_back(g_Mision.sNombre + ": after a load: " + e);
  // The program goes on with whatever mission was left, and ends.
  return juego.EnMarcha() ? 0 : 1;
}

// A case's run: a scratch copy of the sample, two frames and the start hook that plays the case;
// the hook, the frame limit and the folder are given back at the end.
class CopiaConArranque {
 public:
  explicit CopiaConArranque(CJuego::FuncArranquePrueba pfnArranque) : antes(EntraEnCopiaMuestra(scratch.path)) {
    setenv("VELTA_QUIT_AFTER_FRAMES", "2", 1);
    CJuego::s_pfnArranquePrueba = pfnArranque;
  }
  ~CopiaConArranque() {
    CJuego::s_pfnArranquePrueba = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  const fs::path& Carpeta() const { return scratch.path; }

 private:
  test_support::ScratchDir scratch;
  fs::path antes;
};

class PuntosGuardado : public ::testing::TestWithParam<TMision> {
 protected:
  void SetUp() override {
    g_Resultado = TResultado{};
    g_Grabaciones.clear();
    g_Guardadas.clear();
    g_Mision = GetParam();
  }
  CopiaConArranque copia{ArranquePuntos};
};

TEST_P(PuntosGuardado, EverySavePointLoadsIntoAWorldThatPlaysOnAsTheUnbrokenOne) {
  test_support::LogCapture log;
  g_pLog = &log;
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
  g_pLog = nullptr;
  ASSERT_EQ(g_Resultado.iArranque, 0) << g_Mision.sNombre << " does not start";
  for (const std::string& f : g_Resultado.fallos) ADD_FAILURE() << f;
  std::string sPuntos;
  for (const std::string& s : g_Resultado.puntos) sPuntos += "\n  " + s;
  std::string sSalas;
  for (const std::string& s : g_Resultado.salas) sSalas += "\n  " + s;
  std::printf("%s: %zu save points, %zu ticks compared after the loads:%s\nrooms with running units:%s\n",
              g_Mision.sNombre.c_str(), g_Resultado.puntos.size(), g_Resultado.nTicksComparados, sPuntos.c_str(),
              sSalas.c_str());
  EXPECT_GE(g_Resultado.puntos.size(), FormaLarga() ? 8u : 3u);
}

INSTANTIATE_TEST_SUITE_P(Muestra, PuntosGuardado, ::testing::ValuesIn(MisionesMuestra()), NombreCaso);

// ---- A quick save and load in the sample, and what the mission's zones do after it ----

// The case's orders and events, given before each tick (they read only the world and its tick, so
// both runs get them alike), and what it looks at after each tick.
using FnPaso = std::function<void()>;
using FnMira = std::function<std::string()>;

// What a case saw in two runs from the same start, tick by tick after the quick save: the unbroken
// run and the one quick-loaded there. Empty when the save or the load failed (noted).
struct TDosCorridas {
  std::vector<std::string> entera, cargada;
  std::vector<std::string> errores;  // logged after the load only
};
TDosCorridas g_Corridas;
std::string g_sFallo;

std::string FicheroRapido() {
  char sz[64];
  GestorPartidas::GetNombreGrabacionRapidaSinPerfil(sz, sizeof sz);
  return std::string("OUTPUT\\") + sz;
}

void CorreConYSinCarga(CJuego& juego, uint32_t uCarga, uint32_t uFin, const FnPaso& paso, const FnMira& mira) {
  while (juego.GetTicks() < uCarga) paso(), juego.TickMundo();
  if (juego.GrabaPartida(FicheroRapido().c_str()) != 0) return void(g_sFallo = "the quick save fails");
  while (juego.GetTicks() < uFin) paso(), juego.TickMundo(), g_Corridas.entera.push_back(mira());
  // The loaded run logs no error that the unbroken run did not.
  const size_t iCarga = g_pLog->text.size();
  const std::set<std::string> antes = LineasError(0);
  if (juego.CargaPartida(FicheroRapido().c_str()) != 0 || !g_pMundo) return void(g_sFallo = "the quick load fails");
  while (juego.GetTicks() < uFin) paso(), juego.TickMundo(), g_Corridas.cargada.push_back(mira());
  for (const std::string& e : LineasError(iCarga))
    if (!antes.count(e)) g_Corridas.errores.push_back(e);
}

// The first tick (from 0 after the save, not before iDesde) whose observation holds the text; -1
// when none does.
int32_t PrimerTick(const std::vector<std::string>& v, const std::string& s, size_t iDesde = 0) {
  for (size_t i = iDesde; i < v.size(); ++i)
    if (v[i].find(s) != std::string::npos) return int32_t(i);
  return -1;
}

using FnCaso = void (*)(CJuego&);
FnCaso g_pCaso = nullptr;

int32_t ArranqueCaso(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  if (juego.ArrancaMision("MUESTRA", "MUESTRA") != 0 || !g_pMundo) return void(g_sFallo = "the sample does not start"), 1;
  if (g_ServiciosMision.fnSetSwitch) g_ServiciosMision.fnSetSwitch(2, true);  // the squad is not hurt
  g_pCaso(juego);
  if (g_ServiciosMision.fnSetSwitch) g_ServiciosMision.fnSetSwitch(2, false);
  return juego.EnMarcha() ? 0 : 1;
}

class CargaRapida : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Corridas = TDosCorridas{};
    g_sFallo.clear();
  }
  // Plays the case; the two runs must see the same, and the log hold no error after the load.
  void Ejecuta(FnCaso caso) {
    test_support::LogCapture log;
    g_pLog = &log;
    g_pCaso = caso;
    EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
    g_pLog = nullptr;
    ASSERT_EQ(g_sFallo, "");
    ASSERT_FALSE(g_Corridas.entera.empty());
    ASSERT_EQ(g_Corridas.cargada.size(), g_Corridas.entera.size());
    for (size_t i = 0; i < g_Corridas.entera.size(); ++i)
      ASSERT_EQ(g_Corridas.cargada[i], g_Corridas.entera[i]) << "tick " << i + 1 << " after the quick save";
    for (const std::string& e : g_Corridas.errores) ADD_FAILURE() << "after the load: " << e;
  }
  CopiaConArranque copia{ArranqueCaso};
};

void Reemplaza(std::string& s, const std::string& de, const std::string& a) {
  const size_t i = s.find(de);
  ASSERT_NE(i, std::string::npos) << de;
  s.replace(i, de.size(), a);
}

// A zone of the mission logic made of the house's floating zone CASA_ENTERA and a rule on it, in
// this case's copy of the mission; COMANDO starts in the yard, west of its fence. Ordered at tick
// 301 into the yard's west part, he is sent to the house by its automatic transfer, and the rule
// raises its flag: the same tick after a quick save and load at tick 300, with no error line.
TEST_F(CargaRapida, TheHousesFloatingZoneRuleFiresOnTheSameTickAfterAQuickLoad) {
  const fs::path f = copia.Carpeta() / "DATA/MISIONES/MUESTRA/MUESTRA.MIS";
  std::string m = Lee(f);
  Reemplaza(m, "[ .TOKEN COMANDO .POS [ .ESC CASA .XYZ ( 60 30 0 ) ]", "[ .TOKEN COMANDO .POS [ .ESC PATIO .XYZ ( 190 130 0 ) ]");
  Reemplaza(m, ".ZONAS ( [ .NOMBRE INTERIOR",
            ".ZONAS ( [ .NOMBRE CASA_TODA .LISTA_MAPZON ( [ .ESC CASA .ZON CASA_ENTERA ] ) ] [ .NOMBRE INTERIOR");
  Reemplaza(m, ".FLAGS ( DENTRO_CASA OBJ_HECHO )", ".FLAGS ( DENTRO_CASA OBJ_HECHO EN_CASA_ENTERA )");
  Reemplaza(m, ".REGLAS\n    (\n",
            ".REGLAS\n    (\n      [ .NOMBRE COMANDO_EN_CASA_ENTERA .TIPOANDOR AND .CUANDOEJECUTAR SOLOLAPRIMERAVEZ "
            ".CONDICIONES ( ( CondBichoEnZona [ .BICHO COMANDO .ZONA CASA_TODA ] ) ) .OPERACIONES ( "
            "( OperCambiaFlagIntendencia [ .NOMBREFLAG EN_CASA_ENTERA .SETALVALOR 1 ] ) ) ]\n");
  std::ofstream(f, std::ios::binary) << m;
  fs::remove(copia.Carpeta() / "DATA.PCK");  // read before the disk
  Ejecuta([](CJuego& juego) {
    const FnPaso paso = [&juego] {
      if (juego.GetTicks() != 301) return;
      const CBicho* b = Unidad("COMANDO");
      const CMapaSectores* mapa = b ? g_pMundo->GetMapaSectores(b->m_iEscenario) : nullptr;
      TOrdenUsuario o;
      o.eVerbo = V_VETE_A_PUNTO;
      o.u.pos = {{100, 130, 0}, mapa ? mapa->GetSector2D(100, 130) : nullptr};
      if (!mapa || !Ordena("COMANDO", o)) g_sFallo = "COMANDO takes no order in the yard";
    };
    const FnMira mira = [] {
      auto* i = dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia);
      const CBicho* b = Unidad("COMANDO");
      return std::string(i && i->GetFlags()->GetFlag("EN_CASA_ENTERA") ? "rule " : "") + "COMANDO in scenario " +
             std::to_string(b ? b->m_iEscenario : -1);
    };
    CorreConYSinCarga(juego, 300, 800, paso, mira);
  });
  const int32_t t = PrimerTick(g_Corridas.entera, "rule");
  EXPECT_GT(t, 0) << "the rule fires when COMANDO enters the house";
  EXPECT_EQ(PrimerTick(g_Corridas.cargada, "rule"), t);
}

// A quick load links every door and window to its sector again, as the start did (the sector maps
// are read again from their files), and keeps the level the mission plays at: the start sets the
// mission's difficulty byte to the current level (here the hard one), and the saved game records it.
TEST_F(CargaRapida, AQuickLoadLinksTheTransfersToTheirSectorsAndKeepsTheLevel) {
  struct TNivel {
    const uint32_t uAntes = GetNivelDificultad();
    TNivel() { SetNivelDificultad(DIFICIL); }
    ~TNivel() { SetNivelDificultad(uAntes); }
  } nivel;
  Ejecuta([](CJuego& juego) {
    const FnMira mira = [] {
      std::string s = "level " + std::to_string(g_pJuego->GetDificultad()) + "/" + std::to_string(GetNivelDificultad());
      int32_t n = 0;
      for (auto* p = g_pMundo->m_Transfers.m_Lista.Primero(); p; p = g_pMundo->m_Transfers.m_Lista.Siguiente(p), ++n) {
        const CSector* pSector = p->m_Elemento->m_Pos.pSector;
        if (!pSector || pSector->m_pTransfer != p->m_Elemento) s += std::string(" unlinked ") + p->m_Elemento->m_szToken;
      }
      return s + " transfers " + std::to_string(n);
    };
    const std::string sInicio = mira();
    if (sInicio != "level 2/2 transfers " + std::to_string(g_pMundo->m_Transfers.m_Lista.Num()) ||
        g_pMundo->m_Transfers.m_Lista.Num() < 4)
      g_sFallo = "at the start: " + sInicio;
    CorreConYSinCarga(juego, 10, 20, [] {}, mira);
  });
  EXPECT_EQ(g_Corridas.entera.front().find("unlinked"), std::string::npos);
}

// VISITANTE, made to flee at tick 301 (after a quick save and load at tick 300, and in the unbroken
// run), walks to the lawn's exit point (CASA 100, 20) the same way in both runs and leaves there.
TEST_F(CargaRapida, AVisitorMadeToFleeAfterAQuickLoadWalksToTheLawnsExitPoint) {
  Ejecuta([](CJuego& juego) {
    const FnPaso paso = [&juego] {
      CBicho* b = Unidad("VISITANTE");
      auto* a = b ? dynamic_cast<CAlemanScript*>(b->m_pComportamiento) : nullptr;
      if (juego.GetTicks() != 301) return;
      if (a) a->Huye();
      else g_sFallo = "no VISITANTE with a German script behaviour";
    };
    const FnMira mira = [] {
      const CBicho* b = Unidad("VISITANTE");
      char sz[96];
      std::snprintf(sz, sizeof sz, "%.3f %.3f listas %x", double(b->m_Pos.vPos.x), double(b->m_Pos.vPos.y),
                    unsigned(b->m_uFlagsListas));
      return std::string(sz) + (std::hypot(b->m_Pos.vPos.x - 100.0f, b->m_Pos.vPos.y - 20.0f) < 8.0f ? " at the exit" : "");
    };
    CorreConYSinCarga(juego, 300, 900, paso, mira);
  });
  EXPECT_GT(PrimerTick(g_Corridas.entera, "at the exit"), 0) << g_Corridas.entera.back();
  EXPECT_NE(g_Corridas.entera.front(), g_Corridas.entera.back()) << "he walks";
}

// In the barracks' fight room ALEMAN_GUARDIA sees BLANCO walk into the room's north-west corner,
// where BLANCO then goes out of sight; the guard searches the lost zone RINCON_COMBATE's points.
// A quick save and load while BLANCO is on his way changes nothing: the same search, tick by tick.
TEST_F(CargaRapida, AGuardWhoLosesHisEnemyAfterAQuickLoadSearchesTheLostZonesPoints) {
  Ejecuta([](CJuego& juego) {
    const FnPaso paso = [&juego] {
      CBicho* b = Unidad("BLANCO");
      auto* m = MotorDe("BLANCO");
      if (!b || !m) return void(g_sFallo = "no BLANCO with a walker's motor");
      const uint32_t t = juego.GetTicks();
      if (t == 301) {
        g_pMundo->MeteBichoEnListas(b, FL_LISTA_VISI);
        m->GotoVel({1230, 200, 0}, 1.0f, 0);
      }
      // Below the corner, into it.
      if (t > 301 && m->GetEstadoOrden() == Motor::CUMPLIDO && b->m_Pos.vPos.y < 240.0f) m->GotoVel({1230, 270, 0}, 1.0f, 0);
      // In the corner he goes out of everyone's sight.
      const bool bEnRincon = b->m_Pos.vPos.x < 1260.0f && b->m_Pos.vPos.y > 240.0f;
      if (t > 301 && bEnRincon && (b->m_uFlagsListas & FL_LISTA_VISI)) g_pMundo->SacaBichoDeListas(b, FL_LISTA_VISI);
    };
    const FnMira mira = [] {
      const CBicho* g = Unidad("ALEMAN_GUARDIA");
      const auto* a = g ? dynamic_cast<const CAlemanScript*>(g->m_pComportamiento) : nullptr;
      if (!a) return std::string("no guard");
      char sz[128];
      std::snprintf(sz, sizeof sz, "%.3f %.3f indep %d sub %d zona %d punto %d", double(g->m_Pos.vPos.x),
                    double(g->m_Pos.vPos.y), a->Estados().eIndep, a->Estados().eSubIndep, a->ZonaPerdida(),
                    a->PuntoZonaPerdida());
      const auto cerca = [g](float x, float y) { return std::hypot(g->m_Pos.vPos.x - x, g->m_Pos.vPos.y - y) < 6.0f; };
      return std::string(sz) + (a->Estados().eSubIndep == SSTI_DIS_BUSCANDO_SIGUIENDO_ZONA_PERDIDA ? " lost zone" : "") +
             (cerca(1230, 270) ? " at point 1" : "") + (cerca(1320, 200) ? " at point 2" : "");
    };
    CorreConYSinCarga(juego, 360, 900, paso, mira);
  });
  const int32_t t = PrimerTick(g_Corridas.entera, "lost zone");
  EXPECT_GT(t, 0) << "the guard searches the lost zone";
  const int32_t t1 = PrimerTick(g_Corridas.entera, "at point 1");
  EXPECT_GT(t1, t) << "he walks to its first point";
  EXPECT_GT(PrimerTick(g_Corridas.entera, "at point 2", size_t(std::max(t1, 0))), t1) << "then to its second";
}

}  // namespace

}  // namespace VELTA_UNICO
