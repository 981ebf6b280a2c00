// The unit's developer panel: one entry with every field of the unit in words, then the panels
// of its components in a fixed order.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/TablasAliados.h"

namespace {

// Bit names from bit 0 up; null: the bit has no name.
using TNombresBits = std::initializer_list<const char*>;

// The place in the list is the bit number: CADAVER is third, so it names bit 2, mask 0x4.
// Inserting or removing a name shifts all those after it. The 32 names fill the word, and the
// second visibility word has its own list.
const TNombresBits kVisibilidad1 = {
    "SOLDADO", "ALIADO", "CADAVER", "PATRULLERO", "METRALLERO", "DETENIDO", "TRANSFER", "PISADA", "ESPIA", "CHICA",
    "ALEMAN_INTERES", "HAB_ALIADO", "HAB_ALIADO_VACIO", "HAB_DESTRUIDO", "ALIADO_CHUSMA", "NINO", "TANKE_ALEMAN",
    "MISIONERO", "PISTA", "ATONTADO", "CADAVER_RECIENTE", "CADAVER_VIEJO", "PERRO", "COMIDA_PERRO", "TABACO",
    "RATERO_PEGADO_A_CULO_DE_ALEMAN", "TIBURON", "ATADO_Y_AMORDAZADO", "MORSA", "MORSA_AGRESIVA", "PINGUINO",
    "ALIADO_CHUSMA_PRISIONERO"};
const TNombresBits kVisibilidad2 = {"ESCONDITE", "CAIDO_EN_TRAMPA_CABLE", "ELEFANTE", "CABALLO",
                                    "VENTANA_INTERESANTE_GRANADERO", "TIO_EN_PELOTAS"};
const TNombresBits kCursor = {"FL_CUR_MANEJABLE", "FL_CUR_DISPARABLE", "FL_CUR_ACUCHILLABLE", "FL_CUR_DISTRAIBLE",
                              "FL_CUR_EXAMINABLE", "FL_CUR_ALIADO_CHUSMA", "FL_CUR_ALIADO_CHUSMA_SIN_DISTANCIA",
                              "FL_CUR_ALIADO_CHUSMA_PRISIONERO", "FL_CUR_DUMMY_DISPARABLE", "FL_CUR_INTERROGABLE"};
// The null keeps the place of bit 19, so that FC_MOCHILA lands on bit 20, mask 0x100000. Removing
// it would print that name for the wrong bit.
const TNombresBits kCogible = {
    "FC_CADAVER", "FC_SENUELO", "FC_BOMBA", "FC_ZODIAK", "FC_ARMA", "FC_CARGADOR", "FC_BOTELLA", "FC_TABACO",
    "FC_BOTIQUIN", "FC_TENAZAS", "FC_SOPLETE", "FC_LANZALLAMAS", "FC_MINA", "FC_BAZOOKA", "FC_PRISMATICOS",
    "FC_DETECTOR", "FC_TRANSPORTABLE", "FC_SILBATO", "FC_GENERICO", nullptr, "FC_MOCHILA"};
// The names end at bit 28, so bits 29 to 31 would be set without showing in the panel.
const TNombresBits kUsable = {
    "FU_COND_TIERRA", "FU_COND_AGUA", "FU_COND_ARMA_ESTATICA", "FU_MONTA", "FU_TRANSFER_PASAR", "FU_TRANSFER_MIRAR",
    "FU_TRANSFER_APUNTAR", "FU_TRANSFER_SALTAR", "FU_ESCALA", "FU_MURO_ESCALABLE", "FU_VALLA", "FU_MURO_ENCARAMABLE",
    "FU_ACCESO_CABLE", "FU_CAJAFUERTE", "FU_TRAMPOLIN", "FU_ASIENTO_CONDUCTOR", "FU_ASIENTO_ARTILLERO",
    "FU_ESCOTILLA", "FU_COND_VEH_COLGADO", "FU_MINA_SUBMARINA", "FU_FACHADA", "FU_ESCONDITE", "FU_PARED_GOLPEABLE",
    "FU_ACCESO_A_ESCALA", "FU_PUERTA_SECTOR", "FU_RADIO", "FU_POSTE", "FU_ESCONDITEFOSA", "FU_INTERRUPTOR"};
// Bit 2 has no name here; the null puts FL_LISTA_CHOC on bit 3, mask 0x8.
const TNombresBits kListas = {"FL_LISTA_SELE", "FL_LISTA_VISI", nullptr, "FL_LISTA_CHOC",
                              "FL_LISTA_OCLU", "FL_LISTA_ESQU", "FL_LISTA_EJEC"};
// Bit 0 is unnamed, so FL_BICHO_MUERTO is mask 0x2 and not 0x1.
const TNombresBits kGenerales = {
    nullptr, "FL_BICHO_MUERTO", "FL_BICHO_VISTO_AUX", "FL_BICHO_VISTO_POR_ALEMANES", "FL_BICHO_DEGOLLABLE",
    "FL_BICHO_A_CUBIERTO", "FL_BICHO_MURIENDO", "FL_BICHO_SIGILOSO", "FL_PREFERENTEMENTE_AGACHADO",
    "FL_CANIJO_PARA_VISTA", "FL_BICHO_IGNORABLE", "FL_BICHO_CANIJO", "FL_BICHO_ILUMINADO",
    "FL_BICHO_CON_VISTA_INTERNA", "FL_BICHO_QUE_NO_DEJA_HUELLAS", "FL_BICHO_MOVIDO",
    "FL_PRISIONERO_VA_A_SER_LIBERADO", "FL_FRANCOTIRADOR_ALEMAN", "FL_DESNUDO", "FL_DESARMADO", "FL_APOSTADO",
    "FL_SE_HUNDE", "FL_ASOCIADO_A_FOCO", "FL_DISFRAZADO_PARA_VISTA", "FL_RUN_HASTA_EN_INVENTARIO",
    "FL_GRANADERO_ALEMAN", "FL_ESTAN_EXAMINANDOLO", "FL_INUTILIZADO"};
const TNombresBits kFlasheo = {"FL_BICHO_FLASHEABLE", "FL_BICHO_ENEMIGO_FLASHEABLE", nullptr,
                               "FL_FLASHEABLE_PRISMATICOS", "FL_FLASHEABLE_FRANCOTIRADOR",
                               "FL_FLASHEABLE_INUTILIZADO"};

// The vehicle words: the names of their set bits, in each word's own order.
struct TBitNombre {
  // The mask is stored with the name because these tables are not in bit order, so the position
  // can't give the bit.
  uint32_t uBit;
  const char* sz;
};
// Table order is print order. A word of 0xC gives CAMION and then ZODIAK here, but ZODIAK and then
// CAMION with kConducibleComo.
constexpr TBitNombre kPuedoConducir[] = {{0x1, "WILLIS"}, {0x2, "TANQUE"},    {0x8, "CAMION"}, {0x4, "ZODIAK"},
                                         {0x20, "ASCENSOR"}, {0x10, "CANON"}, {0x40, "MONTA"}};
constexpr TBitNombre kConducibleComo[] = {{0x1, "WILLIS"}, {0x2, "TANQUE"}, {0x4, "ZODIAK"}, {0x8, "CAMION"},
                                          {0x10, "CANON"}, {0x20, "ASCENSOR"}, {0x40, "MONTA"}};
// Indexed straight by m_eRango, 0 to 3. DebugInfo checks that range with its own literal 3, so a
// new rank needs a change there too.
constexpr const char* kRangos[] = {"NIGUNO", "SOLDADO", "CABO", "OFICIAL"};
// Indexed by TBando, so the order must follow the enumeration from ALIADO to NEUTRAL.
constexpr const char* kBandos[] = {"Aliado", "Aleman", "Neutral"};

// Joins the names of the set bits, with szSep after each one, the last included. For 0x8 and
// kListas, the first three entries are passed over and the result is FL_LISTA_CHOC plus the
// separator. A set bit that has a null name, or lies past the end of the list, adds nothing.
std::string Bits(uint32_t u, const TNombresBits& nombres, const char* szSep) {
  std::string s;
  uint32_t uBit = 1;
  for (const char* sz : nombres) {
    if ((u & uBit) && sz) s.append(sz).append(szSep);
    // The mask moves on for null entries too, or the names after a gap would slip down a bit.
    // After a 32nd name it becomes 0, which is well defined for an unsigned value.
    uBit <<= 1;
  }
  return s;
}
// The table's length is deduced from the array, so adding a row needs no other change. A word with
// none of the bits gives an empty string.
template <size_t N>
std::string BitsVehiculo(uint32_t u, const TBitNombre (&tabla)[N]) {
  std::string s;
  for (const TBitNombre& f : tabla)
    if (u & f.uBit) s.append(f.sz).append("\n");
  return s;
}

const char* SiNo(bool b) { return b ? "SI" : "NO"; }
// The range is tested before indexing, so a damaged side prints as "?" and does not read outside
// kBandos.
const char* Bando(TBando e) { return e >= ALIADO && e <= NEUTRAL ? kBandos[e] : "?"; }
// Returns the unit's own token buffer, not a copy, so the result is good only while the unit
// lives. szNo stands in for a null pointer, and each caller picks its own word.
const char* Token(const IBicho* p, const char* szNo) { return p ? p->m_szToken : szNo; }

// The service is optional, and without it the game counts as not networked. Side and versus mode
// are only there because the call fills them in; they are dropped.
bool EnRed() {
  int32_t iBando = 0;
  bool bVersus = false;
  return g_ServiciosUnidades.fnPartidaRed && g_ServiciosUnidades.fnPartidaRed(iBando, bVersus);
}

// Finds the facade's id by walking the world's list, since the unit holds just a pointer. Gives -1
// for no facade, no world, or a facade that is not on the list.
int32_t IdFachada(const Fachada* pFachada) {
  if (!pFachada || !g_pMundo) return -1;
  for (auto* n = g_pMundo->m_lFachadas.Primero(); n; n = g_pMundo->m_lFachadas.Siguiente(n))
    if (dynamic_cast<const void*>(n->m_Elemento) == static_cast<const void*>(pFachada)) return n->m_Elemento->GetId();
  return -1;
}

}  // namespace

void CBicho::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // A full turn is 2^32 units, so 0x40000000 (1073741824) comes out as 90 degrees. The sum is done
  // in double because a float can't hold every 32-bit angle exactly.
  const double dGrados = double(m_aAngulo) * (360.0 / 4294967296.0);
  const TVector3& v = m_Pos.vPos;
  char szTitulo[160];
  std::snprintf(szTitulo, sizeof szTitulo, " Pos: %5.3f %5.3f %5.3f Angulo: %f", double(v.x), double(v.y),
                double(v.z), dGrados);

  char szEscenario[160];
  // A sector may have no map, so the map pointer gets its own test and an empty name. Without a
  // sector, the scenario number is not printed either.
  if (m_Pos.pSector) {
    const CMapaSectores* pMapa = m_Pos.pSector->m_pMapa;
    std::snprintf(szEscenario, sizeof szEscenario, "Escenario: %i \tSector N\xBA: %i \tMapa Sectores: \"%s\"\n",
                  int(m_iEscenario), int(m_Pos.pSector->m_nIndice), pMapa ? pMapa->m_szNombre : "");
  } else {
    // The \x escapes are single Latin-1 bytes, such as \xBA for the ordinal sign. A hex escape
    // swallows every hex digit that follows, so the next character must not be 0-9 or a-f.
    std::snprintf(szEscenario, sizeof szEscenario,
                  "Sector N\xBA: \xA1\xA1Sin Sector!!. \t\t\tMapa Sectores: \xA1\xA1Sin Mapa!!\n");
  }
  char szArista[32];
  // Negative means that the unit is on no route edge; 0 is a valid edge.
  if (m_iAristaRuta >= 0)
    std::snprintf(szArista, sizeof szArista, "Arista ID %d\n", int(m_iAristaRuta));
  else
    std::snprintf(szArista, sizeof szArista, "Sin arista\n");

  // Asked once and used for two entries: in a network game the flash flags and the unit's address
  // are replaced by a notice.
  const bool bRed = EnRed();
  const std::string visibilidad = Bits(m_uFlagsVisibilidad[0], kVisibilidad1, "\n") +
                                  Bits(m_uFlagsVisibilidad[1], kVisibilidad2, "\n");
  const std::string flasheo = bRed ? "EN RED NO SE VEN LOS FLAGS DE FLASHEABLES\n" : Bits(m_uFlagsFlasheo, kFlasheo, "\n");
  char szPuntero[32];
  if (bRed)
    std::snprintf(szPuntero, sizeof szPuntero, "ESTO NO SE PUEDE VER EN RED");
  else
    std::snprintf(szPuntero, sizeof szPuntero, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(this)));
  std::string posPredef = "No.";
  if (m_pPosPredef) posPredef = std::string("S\xED: ") + m_pPosPredef->m_szNombre;
  // The last step and its transfer can each be null, so both are tested before the token is read.
  const char* szUltimaPuerta = m_pUltimoPaso && m_pUltimoPaso->pTransfer ? m_pUltimoPaso->pTransfer->m_szToken : "NULL";
  const auto* pSectorPasado = m_pUltimoPaso ? static_cast<const CSector*>(m_pUltimoPaso->pSector) : nullptr;
  const char* szRango = m_eRango >= 0 && m_eRango <= 3 ? kRangos[m_eRango] : "DESCONOCIDO";
  // Stays at 0, 0 when the unit is on no facade or the service is not installed, and is printed
  // like that.
  TVector2 puntoFachada{0.0f, 0.0f};
  if (m_pFachada && g_ServiciosUnidades.fnPosicionEnFachada)
    g_ServiciosUnidades.fnPosicionEnFachada(m_pFachada, this, puntoFachada.x, puntoFachada.y);

  std::string cuerpo(8192, '\0');
  // The arguments must follow the format's conversions one by one in order and type, so a new line
  // in the text needs its argument at the same place in the list. The strings built by Bits and
  // BitsVehiculo are temporaries that live until the whole statement ends. That is why c_str() can
  // be used in place, while storing such a pointer in a variable beforehand would leave it
  // dangling.
  const int n = std::snprintf(
      cuerpo.data(), cuerpo.size(),
      " Pos: %5.3f %5.3f %5.3f\n%s%s (Param = %f)\nFachada Id %d (Pos: |%5.3f|%5.3f|)\nAngulo: %f\n"
      "Bando (Inicial/Actual): %s %s\nPuedo conducir: %s\nEs condubible como: %s\nTipo de Colision: %i\n"
      "VidaInicial: %d\nVidaActual: %d\nDentro del habitaculo: %s\nContenido en: %s\nRango aleman: %s\n"
      "Estado fisico: %s\nEsta siendo visto por alemanes: %s\nIniciativa Propia: %s\nEs Degollable: %s\n"
      "Flags Visibilidad:\n%sFlagsCursor: \n%s\nSoy cogible como: %s\nSoy usable como: %s\nEstoy en las listas: %s\n"
      "Flags Flasheo: %s\nFlagsGenerales: %s\nEstoy a cubierto: %s\nBicho que me mato: %s\n"
      "Posicion desde la que me mataron: %5.3f %5.3f %5.3f\n"
      "Posici\xF3n ventana desde la que me mataron: %5.3f %5.3f %5.3f\nMirando por Ventana: %s\n"
      "Enganchado a Posicion: %s\nPuedo ser detenido: %s\nEstoy sigiloso: %s\nVa a usar transfer: %s\n"
      "Numero de atacantes: %d\nPintable: %s  PintableVisAlem:%s  PintableDef %s\n"
      "Ultimo auto-transfer pasado:    Sec = %d\nUltima puerta o sector pasados: %s\nPuntero al bicho: %s\n",
      double(v.x), double(v.y), double(v.z), szEscenario, szArista, double(m_fParamArista), int(IdFachada(m_pFachada)),
      double(puntoFachada.x), double(puntoFachada.y), dGrados, Bando(m_eBandoInicial), Bando(m_eBando),
      BitsVehiculo(m_uPuedeConducir, kPuedoConducir).c_str(), BitsVehiculo(m_uConducibleComo, kConducibleComo).c_str(),
      int(m_eTipoColision), int(m_iVidaInicial), int(m_iVida), Token(m_pHabitaculoDentro, "Ninguno"),
      Token(m_pContenidoEn, "Ninguno"), szRango, GetNombreEstadoFisico(m_eEstadoFisico),
      SiNo(m_uFlagsBicho & FL_BICHO_VISTO_POR_ALEMANES), SiNo(m_bIniciativaPropia), SiNo(m_uFlagsBicho & FL_BICHO_DEGOLLABLE),
      visibilidad.c_str(), Bits(m_uFlagsCursor, kCursor, "\n").c_str(), Bits(m_uFlagsCogible, kCogible, " ").c_str(),
      Bits(m_uFlagsUsable, kUsable, " ").c_str(), Bits(m_uFlagsListas, kListas, "\n").c_str(), flasheo.c_str(),
      Bits(m_uFlagsBicho, kGenerales, "\n").c_str(), SiNo(m_uFlagsBicho & FL_BICHO_A_CUBIERTO), Token(m_pAsesino, ""),
      double(m_PosMuerte.vPos.x), double(m_PosMuerte.vPos.y), double(m_PosMuerte.vPos.z),
      double(m_PosVentanaMuerte.vPos.x), double(m_PosVentanaMuerte.vPos.y), double(m_PosVentanaMuerte.vPos.z),
      m_pVentanaMirada ? "S\xED." : "No.", posPredef.c_str(), SiNo(m_bDetenible), SiNo(m_uFlagsBicho & FL_BICHO_SIGILOSO),
      Token(m_pTransferAUsar, "No."), int(m_iNumAtacantes), SiNo(m_bVisible), SiNo(m_bVisibleAlemanes),
      SiNo(m_bVisibleEfectivo), pSectorPasado ? int(pSectorPasado->m_nIndice) : -1, szUltimaPuerta, szPuntero);
  // snprintf returns the length it wanted, not the length written. A text of 9000 characters is
  // cut to 8191, leaving out the terminator, and a negative result, an error, gives an empty body.
  cuerpo.resize(n > 0 ? std::min<size_t>(size_t(n), cuerpo.size() - 1) : 0);
  pTraza->AddEntry("BICHO: ", szTitulo, cuerpo.c_str());

  // The dummy needs more than a non-null pointer: its panel appears only while it is active. The
  // components below need only exist, and the order of the calls is the order of the panels.
  if (m_pDummy && (m_pDummy->m_uFlags & CDummy::FL_DUMMY_ACTIVO)) m_pDummy->DebugInfo(pTraza);
  if (m_pContenedor) m_pContenedor->DebugInfo(pTraza);
  if (m_pInfoAliado) m_pInfoAliado->DebugInfo(pTraza);
  if (m_pComportamiento) m_pComportamiento->DebugInfo(pTraza);
  if (m_pMotor) m_pMotor->DebugInfo(pTraza);
  if (m_pVista) m_pVista->DebugInfo(pTraza);
  if (m_pOido) m_pOido->DebugInfo(pTraza);
  if (m_pOlfato) m_pOlfato->DebugInfo(pTraza);
  if (m_pEncuesta) m_pEncuesta->DebugInfo(pTraza);
  if (m_pGEL) m_pGEL->DebugInfo(pTraza);
  if (m_pUsoHabitaculo) m_pUsoHabitaculo->DebugInfo(pTraza);
  if (m_pHabitaculo) m_pHabitaculo->DebugInfo(pTraza);
  // The user actions show their panels inside their behaviour's.
  if (m_pAnimador) m_pAnimador->DebugInfo(pTraza);
}
