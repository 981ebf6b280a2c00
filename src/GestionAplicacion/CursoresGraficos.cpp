/*
 * Expands a compact text notation into one shared table of animated cursors before the program's
 * entry point, then ties the step names to the graphics of a loaded library. Carga fills the
 * graphic pointers of the table and Libera clears them. In between, Avanza moves a cursor's step
 * and GetGrafico reads the graphic of that step, both after the same substitution under
 * NOVIOLETAS. The play position lives in the table, not in GestorCursoresGraficos, so all holders
 * of that class share it.
 */
#include "GestionAplicacion/CursoresGraficos.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "Base/Log.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "Juego/Mision/Preferencias.h"

namespace {

// Each cursor's steps: "Name:frames" or "NameA..B:frames" for the numbered names from A to B.
struct TDefinicionCursor {
  // While NOVIOLETAS is on, Sustituye answers CURSOR_SUSTITUTO for a row that has this set.
  bool bSustituible;
  // Groups are separated by spaces and each needs its ":frames", because AnadePasos writes through
  // the pointer to that colon without testing it.
  const char* pszPasos;
};

// A row's position is its cursor number, so a row put in the middle renumbers all that follow. A
// range counts upwards only; an animation that swings back spells out the return, as "Vista0..3:3
// Vista2:3 Vista1:3", which plays 0, 1, 2, 3, 2, 1 and starts again.
constexpr TDefinicionCursor kCursores[CANT_CURSORES_GRAFICOS] = {
    {false, "Flecha:3"},  // 0
    {false, "Flecha:1"},  // 1
    {false, "Enganche:3"},  // 2
    {false, "Pistola:1"},  // 3
    {false, "NPistola:1"},  // 4
    {false, "Cuchillo1:1"},  // 5
    {false, "Cuchillo1..5:2"},  // 6
    {false, "Interr1..15:2"},  // 7
    {true, "Debug:1"},  // 8
    {false, "Usar1..5:2"},  // 9
    {false, "Conduc1..7:2"},  // 10
    {false, "Select1..15:1"},  // 11
    {false, "Coger0:1"},  // 12
    {false, "Coger1..9:1 Coger0:1"},  // 13
    {false, "NCabeEnInv:1"},  // 14
    {false, "CogerDes:1"},  // 15
    {false, "Camara:1"},  // 16
    {false, "Camara1..17:1"},  // 17
    {false, "Vista2:1"},  // 18
    {false, "Vista0..3:3 Vista2:3 Vista1:3"},  // 19
    {false, ""},  // 20
    {false, ""},  // 21
    {true, "Killer:1"},  // 22
    {false, "Escalar0..4:3"},  // 23
    {false, "Nadar0..8:3"},  // 24
    {false, ""},  // 25
    {false, ""},  // 26
    {true, "Briefing:1"},  // 27
    {false, "Distrae7:1"},  // 28
    {false, "Distrae0..7:2"},  // 29
    {false, "DistN0..7:2"},  // 30
    {false, "NDistN:1"},  // 31
    {false, "SaltarV0..9:1"},  // 32
    {false, "Exam1..6:2"},  // 33
    {false, "NExam:1"},  // 34
    {false, "ECaja:1"},  // 35
    {false, "EMuerto:1"},  // 36
    {false, "EAgujero:1"},  // 37
    {false, "Interc0..7:2"},  // 38
    {false, "UsarInv:2"},  // 39
    {false, "NUsarInv:2"},  // 40
    {false, "NEmborrachar:1"},  // 41
    {false, "Emborrachar1..6:2"},  // 42
    {false, "NReparar:1"},  // 43
    {false, "Reparar0..4:2"},  // 44
    {false, "Cable0..4:3"},  // 45
    {false, "Poste0..4:3"},  // 46
    {false, "Granada:1"},  // 47
    {false, "NGranada:1"},  // 48
    {false, "LanzaGr0..4:2"},  // 49
    {false, "Detector1..4:2"},  // 50
    {false, "Asomar1..3:3"},  // 51
    {false, "NAsomar1..3:3"},  // 52
    {false, "NApVen:1"},  // 53
    {false, "ApVen:1"},  // 54
    {false, "Puerta1..6:2 Puerta5:2 Puerta4:2 Puerta3:2 Puerta2:2"},  // 55
    {false, "PuertaC:1"},  // 56
    {false, "Agujero0..5:3"},  // 57
    {false, "Paso0..5:3"},  // 58
    {false, "CondVA0..3:2 CondVA3:2 CondVA3:2 CondVA2:2 CondVA1:2 CondVA0:2 CondVA4..6:2 CondVA6:2 CondVA6:2 CondVA5:2 CondVA4:2"},  // 59
    {false, "VehicT1..7:1 VehicT7:1 VehicT7:1 VehicT7:1 VehicT6:1 VehicT5:1 VehicT4:1 VehicT3:1 VehicT2:1 VehicT1:1 VehicT0:1"},  // 60
    {false, "VehicuA0..6:1 VehicuA6:1 VehicuA5:1 VehicuA4:1 VehicuA3:1 VehicuA2:1 VehicuA1:1 VehicuA0:1"},  // 61
    {false, "Vehicai0..6:1 Vehicai6:1 Vehicai5:1 Vehicai4:1 Vehicai3:1 Vehicai2:1 Vehicai1:1 Vehicai0:1"},  // 62
    {false, "UEscala0..4:3"},  // 63
    {false, "ApVen:1"},  // 64
    {false, "NApVen:1"},  // 65
    {false, "SaltVen1..5:3"},  // 66
    {true, "Sensi1..6:2"},  // 67
    {false, "Curar0..6:2"},  // 68
    {false, "NCurar:1"},  // 69
    {false, "Cizalla0..3:3"},  // 70
    {false, "NCizalla:1"},  // 71
    {false, "ConTena0..3:3"},  // 72
    {false, "Soplete0..3:1"},  // 73
    {false, "SopleteN:1"},  // 74
    {false, "ConSop0..4:1"},  // 75
    {false, "Sigueme1:1"},  // 76
    {false, "Sigueme2:1"},  // 77
    {false, "Quedate1:1"},  // 78
    {false, "Quedate2:1"},  // 79
    {false, "Bazoka:1"},  // 80
    {true, "NBazoka:1"},  // 81
    {false, "Prismat1:1"},  // 82
    {false, "Prismat2:1"},  // 83
    {false, "Tirarse0..4:3"},  // 84
    {false, "Bomba:1"},  // 85
    {false, "NBomba:1"},  // 86
    {false, "BombaT:1"},  // 87
    {false, "NBombaT:1"},  // 88
    {false, "Mina:1"},  // 89
    {false, "NMina:1"},  // 90
    {false, "MinaContraCarro:1"},  // 91
    {false, "NMinaContraCarro:1"},  // 92
    {false, "Ganzua:1"},  // 93
    {false, "NGanzua:1"},  // 94
    {true, "Llave:1"},  // 95
    {true, "NLlave:1"},  // 96
    {true, "RomperCuello:1"},  // 97
    {true, "NRomperCuello:1"},  // 98
    {false, "JerinEsp0..6:2"},  // 99
    {false, "NJerinEsp:1"},  // 100
    {false, "Arriba:1"},  // 101
    {false, "Abajo:1"},  // 102
    {false, "Desact0..4:2"},  // 103
    {false, "Esconde0..5:2"},  // 104
    {true, "NEsconderse:1"},  // 105
    {false, "SalEsc0..4:3"},  // 106
    {false, "Enterrarse:1"},  // 107
    {false, "NEnterrarse:1"},  // 108
    {false, "Atontar:1"},  // 109
    {false, "NAtontar:1"},  // 110
    {false, "GolpearPared:1"},  // 111
    {false, "NGolpearPared:1"},  // 112
    {false, "AbrirPuertaInterior:1"},  // 113
    {false, "NAbrirPuertaInterior:1"},  // 114
    {false, "CerrarPuertaInterior:1"},  // 115
    {false, "NCerrarPuertaInterior:1"},  // 116
    {true, "Molotov:1"},  // 117
    {true, "NMolotov:1"},  // 118
    {false, "PegarseABicho0..3:3"},  // 119
    {false, "NPegarseABicho:1"},  // 120
    {false, "Empujar:1"},  // 121
    {false, "NEmpujar:1"},  // 122
    {true, "ComidaPerro:1"},  // 123
    {true, "NComidaPerro:1"},  // 124
    {true, "ComidaPeces:1"},  // 125
    {true, "NComidaPeces:1"},  // 126
    {true, "Arpon:1"},  // 127
    {true, "NArpon:1"},  // 128
    {false, "LanzarTabaco:1"},  // 129
    {false, "NLanzarTabaco:1"},  // 130
    {false, "Metralleta:1"},  // 131
    {false, "NMetralleta:1"},  // 132
    {false, "EscalaEnrollable:1"},  // 133
    {false, "NEscalaEnrollable:1"},  // 134
    {false, "Amordazar:1"},  // 135
    {true, "NAmordazar:1"},  // 136
    {false, "RifleCorto:1"},  // 137
    {false, "NRifleCorto:1"},  // 138
    {true, "Porra:1"},  // 139
    {true, "NPorra:1"},  // 140
    {true, "Cepo:1"},  // 141
    {true, "NCepo:1"},  // 142
    {true, "Pala:1"},  // 143
    {true, "NPala:1"},  // 144
    {false, "SalirFachada1..5:3"},  // 145
    {false, "Autotransfer:1"},  // 146
    {true, "CableTrampa1:1"},  // 147
    {true, "CableTrampa2:1"},  // 148
    {true, "NCableTrampa:1"},  // 149
    {true, "BombaTrampa:1"},  // 150
    {true, "EspiaMirar:1"},  // 151
    {true, "EspiaVeAPunto:1"},  // 152
    {true, "NEspiaVeAPunto:1"},  // 153
    {false, "PtoMGen:1"},  // 154
    {false, "NPtoMGen:1"},  // 155
    {true, "Interrogar:1"},  // 156
    {true, "NInterrogar:1"},  // 157
    {true, "Tirachinas:1"},  // 158
    {true, "NTirachinas:1"},  // 159
    {false, "Muneco:1"},  // 160
    {false, "NMuneco:1"},  // 161
    {false, "Senuelo:1"},  // 162
    {false, "NSenuelo:1"},  // 163
    {false, "Robar0..6:2"},  // 164
};

// Gives a cursor a second graphic, apart from its animation steps; ConstruyeTabla copies it into
// the row numbered iNumero.
struct TEfecto {
  int32_t iNumero, iTipo;
  const char* pszGrafico;
};
// Two cursors share each graphic and differ in the type: 20 and 21 both use PtoMira, with types 1
// and 2.
constexpr TEfecto kEfectos[] = {{20, 1, "PtoMira"}, {21, 2, "PtoMira"}, {25, 1, "CONTORNOLUPA"}, {26, 2, "CONTORNOLUPA"}};

// Owns the step names that the table points to.
std::deque<std::string>& Nombres() {
  // The table keeps c_str() pointers into these strings. A deque does not move its elements when
  // it grows at the end; a vector would, and the earlier pointers would dangle. Being first used
  // while the table is built, it is also destroyed after the table.
  static std::deque<std::string> nombres;
  return nombres;
}

// Appends the steps of one definition to the cursor, group by group: "Usar1..5:2" adds Usar1 to
// Usar5, each lasting 2 frames. The closing step is left to ConstruyeTabla.
void AnadePasos(TCursorGrafico& c, const char* def) {
  char buf[64];
  for (const char* p = def; *p;) {
    while (*p == ' ') ++p;
    const char* fin = std::strchr(p, ' ');
    // The group runs to the next space, or to the end of the text for the last one.
    const size_t n = fin ? static_cast<size_t>(fin - p) : std::strlen(p);
    // Nothing but spaces was left after the last group.
    if (n == 0) break;
    // The definition is a constant literal, and the parsing below cuts its text with zeros, so it
    // works on a copy. A group has to fit in 63 characters, colon and frames included.
    std::snprintf(buf, sizeof(buf), "%.*s", static_cast<int>(n), p);
    p += n;
    char* dosPuntos = std::strrchr(buf, ':');
    const int32_t frames = std::atoi(dosPuntos + 1);
    *dosPuntos = 0;
    // Without a range the whole text before the colon is the name, digits included: "Cuchillo1:1"
    // is one step called Cuchillo1.
    char* rango = std::strstr(buf, "..");
    if (!rango) {
      Nombres().emplace_back(buf);
      c.Pasos.push_back(TPasoCursor{frames, Nombres().back().c_str(), nullptr});
      continue;
    }
    // The colon has already become the end of the text, so this reads just the upper number.
    const int32_t hasta = std::atoi(rango + 2);
    *rango = 0;
    // Walks back over the digits in front of the dots to find where the name ends: "Interr1..15"
    // splits into "Interr", 1 and 15.
    char* digitos = rango;
    while (digitos > buf && digitos[-1] >= '0' && digitos[-1] <= '9') --digitos;
    // Read before the next line, which overwrites the first of these digits to leave the bare
    // name.
    const int32_t desde = std::atoi(digitos);
    *digitos = 0;
    // Both ends are included, so "Interr1..15" yields 15 steps. The numbers are written without
    // leading zeros.
    for (int32_t i = desde; i <= hasta; ++i) {
      Nombres().emplace_back(std::string(buf) + std::to_string(i));
      c.Pasos.push_back(TPasoCursor{frames, Nombres().back().c_str(), nullptr});
    }
  }
}

// Builds rows 0 to 165: the 165 defined cursors, then one that holds nothing but a closing step.
std::vector<TCursorGrafico> ConstruyeTabla() {
  std::vector<TCursorGrafico> t(CANT_CURSORES_GRAFICOS + 1);  // one record more closes the table
  for (int32_t i = 0; i <= CANT_CURSORES_GRAFICOS; ++i) {
    t[i].iNumero = i;
    // The extra row has no entry in kCursores to read.
    if (i < CANT_CURSORES_GRAFICOS) {
      t[i].bSustituible = kCursores[i].bSustituible;
      AnadePasos(t[i], kCursores[i].pszPasos);
    }
    // The nameless step tells Avanza where to wrap. It also keeps Pasos from being empty, so
    // reading the step at position 0 is valid in every row.
    t[i].Pasos.push_back(TPasoCursor{});
  }
  // Runs after all rows exist, as it addresses them by number.
  for (const TEfecto& e : kEfectos) {
    t[e.iNumero].iTipoEfecto = e.iTipo;
    t[e.iNumero].pszEfecto = e.pszGrafico;
    t[e.iNumero].bMostrarMarca = true;
  }
  return t;
}

// Built on the first call, so static data elsewhere that asks for a cursor early still finds a
// complete table.
std::vector<TCursorGrafico>& CursoresGraficos() {
  static std::vector<TCursorGrafico> tabla = ConstruyeTabla();
  return tabla;
}

// Built with the program's static data, before its entry point.
[[maybe_unused]] const bool g_bTablaConstruida = !CursoresGraficos().empty();

// The extra row at 165 counts as outside, although the table holds it.
bool EnRango(int32_t n) { return n >= 0 && n < CANT_CURSORES_GRAFICOS; }

// Expects a number already checked with EnRango, since it indexes the table directly. With the
// preference on, 8 becomes 67 while 0 stays 0; 67 is marked too and maps to itself. Missing
// preferences count as off.
int32_t Sustituye(int32_t n) {
  // The preferences' NOVIOLETAS, asked at each use.
  const bool noVioletas = g_pPreferencias && g_pPreferencias->m_bNoVioletas;
  return (noVioletas && CursoresGraficos()[n].bSustituible) ? CURSOR_SUSTITUTO : n;
}

// Null while no library is bound.
GEGrafico* GraficoActual(const TCursorGrafico& c) { return c.Pasos[static_cast<size_t>(c.iPasoActual)].pGrafico; }

}  // namespace

// Returns the row itself, without the NOVIOLETAS substitution. The pointer stays valid, but the
// row's contents change with Carga, Libera, Avanza and Reinicia.
const TCursorGrafico* GetCursorGrafico(int32_t numero) {
  return EnRango(numero) ? &CursoresGraficos()[numero] : nullptr;
}


GestorCursoresGraficos::GestorCursoresGraficos() = default;
GestorCursoresGraficos::~GestorCursoresGraficos() { Libera(); }

// Can be called again to change interface: the former library goes first, along with the table's
// pointers into it.
int32_t GestorCursoresGraficos::Carga(bool interfazConsolas) {
  Libera();
  m_pLibreria = std::make_unique<GELibreriaGrafica>();
  const char* fichero = interfazConsolas ? "DATA\\INTERFAZ\\CURSORESCONSOLA.GRL" : "DATA\\INTERFAZ\\CURSORES.GRL";
  if (m_pLibreria->Carga(fichero) != 0) {
    // With m_bInicializado still false, a later Libera has nothing to undo.
    m_pLibreria.reset();
    return 1;
  }
  for (int32_t i = 0; i < CANT_CURSORES_GRAFICOS; ++i) {
    TCursorGrafico& c = CursoresGraficos()[i];
    // The closing step has no name and gets null, which Avanza and GetGrafico test for.
    for (TPasoCursor& p : c.Pasos) p.pGrafico = p.pszNombre ? m_pLibreria->GetGrafico(p.pszNombre) : nullptr;
    c.pEfecto = c.pszEfecto ? m_pLibreria->GetGrafico(c.pszEfecto) : nullptr;
  }
  m_bInicializado = true;
  return 0;
}

void GestorCursoresGraficos::Libera() {
  if (!m_bInicializado) return;
  // The table must not keep graphics of a library that is gone.
  for (TCursorGrafico& c : CursoresGraficos()) {
    for (TPasoCursor& p : c.Pasos) p.pGrafico = nullptr;
    c.pEfecto = nullptr;
  }
  // Dropped after the loop above, so the table holds no pointer to a destroyed graphic at any
  // moment.
  m_pLibreria.reset();
  m_bInicializado = false;
}

// Gives the graphic of the cursor's current step. A number out of range, or a named step whose
// graphic is null, is logged and answered with the current graphic of cursor 67, which may itself
// be null.
GEGrafico* GestorCursoresGraficos::GetGrafico(int32_t numero) {
  if (EnRango(numero)) {
    const TCursorGrafico& c = CursoresGraficos()[Sustituye(numero)];
    const TPasoCursor& paso = c.Pasos[static_cast<size_t>(c.iPasoActual)];
    // Avanza does not leave a cursor resting on its closing step, so this is a cursor without any
    // steps: it has nothing to draw and is no error.
    if (!paso.pszNombre) return nullptr;
    if (paso.pGrafico) return paso.pGrafico;
  }
  GLOG("ERR: Grafico no encontrado \n");
  return GraficoActual(CursoresGraficos()[CURSOR_SUSTITUTO]);
}

GEGrafico* GestorCursoresGraficos::GetGraficoEfecto(int32_t numero) {
  return EnRango(numero) ? CursoresGraficos()[numero].pEfecto : nullptr;
}

void GestorCursoresGraficos::Reinicia(int32_t numero) {
  if (!EnRango(numero)) return;
  TCursorGrafico& c = CursoresGraficos()[numero];
  c.iPasoActual = 0;
  c.iContador = 0;
}

// Counts calls on the current step and moves on once its frames are used up. With "Cuchillo1..5:2"
// the second call goes from step 0 to 1, and the tenth wraps from 4 to 0.
bool GestorCursoresGraficos::Avanza(int32_t numero) {
  if (!EnRango(numero)) return false;
  TCursorGrafico& c = CursoresGraficos()[Sustituye(numero)];
  const int32_t antes = c.iPasoActual;
  ++c.iContador;
  const TPasoCursor& actual = c.Pasos[static_cast<size_t>(c.iPasoActual)];
  if (c.iContador < actual.iFrames) return false;
  // A step without a graphic is not passed: the test below sends the animation back to the start.
  if (actual.pszNombre && actual.pGrafico) ++c.iPasoActual;
  c.iContador = 0;
  const TPasoCursor& nuevo = c.Pasos[static_cast<size_t>(c.iPasoActual)];
  // Reaching the closing step, or a step whose graphic is null, restarts the animation.
  if (!nuevo.pszNombre || !nuevo.pGrafico) c.iPasoActual = 0;
  // A one-step cursor such as "Flecha:3" wraps onto itself, so this stays false for it.
  return c.iPasoActual != antes;
}

GestorGraficosIntendencia::GestorGraficosIntendencia() = default;
// Defined here, where GELibreriaGrafica is a complete type: the header only declares it, and
// unique_ptr needs the whole type to delete it.
GestorGraficosIntendencia::~GestorGraficosIntendencia() = default;

int32_t GestorGraficosIntendencia::Carga() {
  m_pLibreria = std::make_unique<GELibreriaGrafica>();
  const int32_t r = m_pLibreria->Carga("DATA\\INTENDENCIA\\Intendencia.grl");
  // After a failed load the library object stays, but GetLibreria answers null because of this
  // flag.
  m_bInicializado = r == 0;
  return r;
}
