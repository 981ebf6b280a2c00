/*
 * Runs the hand weapons of a user-driven allied unit: selecting, drawing, aiming tests, firing,
 * the submachine gun's burst, holstering, reload timing and the saved state. The constant table
 * kArmasAliado gives each weapon its item type, reload slot, shot kinds and sequence names, and
 * the methods look their weapon up there. Init must come before Liga, because the reset inside
 * Init drops the bound unit and user. An order sets m_iEstadoInterno (what is being done) and
 * m_iEstadoOrden (how it is going) and launches a sequence; a shot goes out, or its burst is set
 * up, within the order call itself. Run then moves the order on each tick: draws and holsters end
 * with the user's sequence, shots with the reload countdown.
 */
#include "Juego/Armas/GestorDisparadorAliado.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/InfoCargador.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"
#include "Utils/ParametrosGlobales.h"

namespace {

using G = IGestorDisparadorAliado;
using H = CGestorDisparadorAliado;

// Shot-kind columns: at a unit, a dummy, a position; each in the unit's scenario or through a
// window into the scenario seen through it.
enum TColumnaAliado { COLA_BICHO = 0, COLA_BICHO_VENTANA, COLA_DUMMY, COLA_DUMMY_VENTANA, COLA_POS, COLA_POS_VENTANA, NUM_COLUMNAS_ALIADO };
// Posture rows of the sequence table.
enum TPosturaAliado { POSA_VENTANA = 0, POSA_BUCEANDO, POSA_AGACHADO, POSA_NORMAL, NUM_POSTURAS_ALIADO };
// Phase columns of the sequence table. The order must match the three names in each posture row:
// draw, holster, fire.
enum TFaseAliado { FASEA_DESENFUNDAR = 0, FASEA_ENFUNDAR, FASEA_DISPARAR, NUM_FASES_ALIADO };

// One row per hand weapon, found by iTipoArma. A null sequence name becomes id -1 in
// SecuenciaArma.
struct TArmaManoAliado {
  int32_t iTipoArma;
  const char* szNombre;
  int32_t iObjeto;  // the carried item's InfoEspecial type
  int32_t iRecarga;  // reload slot
  // Each plain shot kind is followed by its window counterpart, in the order of TColumnaAliado;
  // the methods index it by those constants.
  int32_t aiDisparo[NUM_COLUMNAS_ALIADO];
  const char* aszSecuencias[NUM_POSTURAS_ALIADO][NUM_FASES_ALIADO];  // null: nothing is played
};

// Rows may stand in any order, since lookups go by type and the sequence ids are indexed by the
// row's offset. Only the harpoon has diving sequences, and the slingshot has names for the normal
// posture alone.
constexpr TArmaManoAliado kArmasAliado[] = {
    {G::ARMA_PISTOLA, "Pistola", INFO_ESPECIAL_PISTOLA, H::RC_PISTOLA,
     {ALIADO_DISPARA_PISTOLA_BICHO, ALIADO_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO, ALIADO_DISPARA_PISTOLA_DUMMY,
      ALIADO_DISPARA_PISTOLA_DUMMY_DE_OTRO_ESCENARIO, ALIADO_DISPARA_PISTOLA_POS,
      ALIADO_DISPARA_PISTOLA_POS_DE_OTRO_ESCENARIO},
     {{"VENTANA_DESENFUNDAR_PISTOLA", "VENTANA_ENFUNDAR_PISTOLA", "VENTANA_DISPARAR_PISTOLA"},
      {nullptr, nullptr, nullptr},
      {"DESENFUNDAR_PISTOLA_EN_TIERRA", "ENFUNDAR_PISTOLA_EN_TIERRA", "DISPARAR_PISTOLA_EN_TIERRA"},
      {"DESENFUNDAR_PISTOLA", "ENFUNDAR_PISTOLA", "DISPARAR_PISTOLA"}}},
    {G::ARMA_RIFLE_CORTO, "Rifle Corto", INFO_ESPECIAL_RIFLE, H::RC_RIFLE_CORTO,
     {ALIADO_DISPARA_RIFLE_BICHO, ALIADO_DISPARA_RIFLE_BICHO_DE_OTRO_ESCENARIO, ALIADO_DISPARA_RIFLE_DUMMY,
      ALIADO_DISPARA_RIFLE_DUMMY_DE_OTRO_ESCENARIO, ALIADO_DISPARA_RIFLE_POS, ALIADO_DISPARA_RIFLE_POS_DE_OTRO_ESCENARIO},
     {{"VENTANA_DESENF_RIFLE_CORTO", "VENTANA_ENF_RIFLE_CORTO", "VENTANA_DISP_RIFLE_CORTO"},
      {nullptr, nullptr, nullptr},
      {"DESENF_RIFLE_CORTO_EN_TIERRA", "ENF_RIFLE_CORTO_EN_TIERRA", "DISP_RIFLE_CORTO_EN_TIERRA"},
      {"DESENFUNDAR_RIFLE_CORTO", "ENFUNDAR_RIFLE_CORTO", "DISPARAR_RIFLE_CORTO"}}},
    {G::ARMA_METRALLETA, "Metralleta", INFO_ESPECIAL_METRALLETA, H::RC_METRALLETA,
     {ALIADO_DISPARA_METRALLETA_BICHO, ALIADO_DISPARA_METRALLETA_BICHO_DE_OTRO_ESCENARIO, ALIADO_DISPARA_METRALLETA_DUMMY,
      ALIADO_DISPARA_METRALLETA_DUMMY_DE_OTRO_ESCENARIO, ALIADO_DISPARA_METRALLETA_POS,
      ALIADO_DISPARA_METRALLETA_POS_DE_OTRO_ESCENARIO},
     {{"VENTANA_DESENFUNDAR_Z", "VENTANA_ENFUNDAR_Z", "VENTANA_DISPARAR_Z"},
      {nullptr, nullptr, nullptr},
      {"DESENFUNDAR_Z_EN_TIERRA", "ENFUNDAR_Z_EN_TIERRA", "DISPARAR_Z_EN_TIERRA"},
      {"DESENFUNDAR_Z", "ENFUNDAR_Z", "DISPARAR_Z"}}},
    {G::ARMA_ARPON, "Arpon", INFO_ESPECIAL_ARPON, H::RC_ARPON,
     {ALIADO_DISPARA_ARPON_BICHO, ALIADO_DISPARA_ARPON_BICHO_DE_OTRO_ESCENARIO, ALIADO_DISPARA_ARPON_DUMMY,
      ALIADO_DISPARA_ARPON_DUMMY_DE_OTRO_ESCENARIO, ALIADO_DISPARA_ARPON_POS, ALIADO_DISPARA_ARPON_POS_DE_OTRO_ESCENARIO},
     {{"VENTANA_DESENFUNDAR_ARPON", "VENTANA_ENFUNDAR_ARPON", "VENTANA_DISPARAR_ARPON"},
      {"BUCEANDO_DESENFUNDAR_ARPON", "BUCEANDO_ENFUNDAR_ARPON", "BUCEANDO_DISPARAR_ARPON"},
      {"DESENFUNDAR_ARPON_EN_TIERRA", "ENFUNDAR_ARPON_EN_TIERRA", "DISPARAR_ARPON_EN_TIERRA"},
      {"DESENFUNDAR_ARPON", "ENFUNDAR_ARPON", "DISPARAR_ARPON"}}},
    {G::ARMA_BAZOOKA, "Bazooka", INFO_ESPECIAL_BAZOOKA, H::RC_BAZOOKA,
     {ALIADO_DISPARA_BAZOOKA_BICHO, ALIADO_DISPARA_BAZOOKA_BICHO_DE_OTRO_ESCENARIO, ALIADO_DISPARA_BAZOOKA_DUMMY,
      ALIADO_DISPARA_BAZOOKA_DUMMY_DE_OTRO_ESCENARIO, ALIADO_DISPARA_BAZOOKA_POS,
      ALIADO_DISPARA_BAZOOKA_POS_DE_OTRO_ESCENARIO},
     {{"VENTANA_DESENFUNDAR_BAZOOKA", "VENTANA_ENFUNDAR_BAZOOKA", "VENTANA_DISPARAR_BAZOOKA"},
      {nullptr, nullptr, nullptr},
      {"DESENFUNDAR_BAZOOKA_EN_TIERRA", "ENFUNDAR_BAZOOKA_EN_TIERRA", "DISPARAR_BAZOOKA_EN_TIERRA"},
      {"DESENFUNDAR_BAZOOKA", "ENFUNDAR_BAZOOKA", "DISPARAR_BAZOOKA"}}},
    // The slingshot fires no shot kind: its test is the pistol's, its hit a message.
    {G::ARMA_TIRACHINAS, "Tirachinas", INFO_ESPECIAL_TIRACHINAS, H::RC_TIRACHINAS,
     {ALIADO_DISPARA_PISTOLA_BICHO, ALIADO_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO, ALIADO_DISPARA_PISTOLA_DUMMY,
      ALIADO_DISPARA_PISTOLA_DUMMY_DE_OTRO_ESCENARIO, ALIADO_DISPARA_PISTOLA_POS,
      ALIADO_DISPARA_PISTOLA_POS_DE_OTRO_ESCENARIO},
     {{nullptr, nullptr, nullptr},
      {nullptr, nullptr, nullptr},
      {nullptr, nullptr, nullptr},
      {"DESENFUNDAR_TIRACHINAS", "ENFUNDAR_TIRACHINAS", "DISPARAR_TIRACHINAS"}}},
};
constexpr int32_t kNumArmasAliado = static_cast<int32_t>(std::size(kArmasAliado));

// Returns null for ARMA_NINGUNA and for types without a row. Callers rely on that: no reload
// ticks, sequence -1, nothing fired.
const TArmaManoAliado* BuscaArmaAliado(int32_t iTipoArma) {
  for (const TArmaManoAliado& a : kArmasAliado)
    if (a.iTipoArma == iTipoArma) return &a;
  return nullptr;
}
// The pointer must point into kArmasAliado, since the index is its distance from the first row:
// the harpoon's row gives 3.
int32_t IndiceArmaAliado(const TArmaManoAliado* a) { return static_cast<int32_t>(a - kArmasAliado); }

// Global sequence ids, looked up once per run.
int32_t SecuenciaArma(const TArmaManoAliado* a, int32_t iPostura, int32_t iFase) {
  // One id per weapon, posture and phase: 6 x 4 x 3 = 72 cells, of which 51 have a name to look up
  // and 21 hold -1.
  static int32_t s_aiIds[kNumArmasAliado][NUM_POSTURAS_ALIADO][NUM_FASES_ALIADO];
  static bool s_bBuscadas = false;
  if (!s_bBuscadas) {
    s_bBuscadas = true;
    for (int32_t i = 0; i < kNumArmasAliado; ++i)
      for (int32_t p = 0; p < NUM_POSTURAS_ALIADO; ++p)
        for (int32_t f = 0; f < NUM_FASES_ALIADO; ++f) {
          const char* sz = kArmasAliado[i].aszSecuencias[p][f];
          s_aiIds[i][p][f] = sz ? FindGlobalSequence(sz, true) : -1;
        }
  }
  // The table is filled before this test, so a call with a null weapon still does the whole lookup
  // and just returns -1. Init uses that.
  return a ? s_aiIds[IndiceArmaAliado(a)][iPostura][iFase] : -1;
}

// The DATOS_POR_NOMBRE names of the reload ticks, in slot order.
constexpr const char* kNombresRecargaAliado[H::NUM_RECARGAS] = {"TRECARGAPISTOLA",    "TRECARGAARPON",
                                                          "TRECARGAMETRALLETA", "TRECARGARIFLECORTO",
                                                          "TRECARGABAZOOKA",    "TRECARGATIRACHINAS"};
// Indexed by the difficulty level, so the order is fixed: level 0 reads the FACIL names, 1 NORMAL,
// 2 DIFICIL.
constexpr const char* kNivelesRecarga[] = {"FACIL", "NORMAL", "DIFICIL"};
constexpr int32_t kNumNivelesRecarga = static_cast<int32_t>(std::size(kNivelesRecarga));

// The indices of the eighteen names, found again when the parameter table changes; missing names
// read 0 and are reported in one ERR line.
int32_t DatoRecargaAliado(int32_t iRecarga, int32_t iNivel) {
  // The indices belong to the table at this address; a different global pointer makes the next
  // call search for the names again.
  static const CParametrosGlobales* s_pTabla = nullptr;
  static int32_t s_aiIndices[H::NUM_RECARGAS][kNumNivelesRecarga];
  const CParametrosGlobales* pTabla = g_pParametrosGlobales;
  // Leaves before the cache is touched, so a table that appears later still gets its search.
  if (!pTabla) return 0;
  if (s_pTabla != pTabla) {
    s_pTabla = pTabla;
    int32_t nFaltan = 0;
    char szPrimera[64] = "";
    for (int32_t r = 0; r < H::NUM_RECARGAS; ++r)
      for (int32_t n = 0; n < kNumNivelesRecarga; ++n) {
        char sz[64];
        // Slot 0 at level 2 gives TRECARGAPISTOLADIFICIL. The longest names have 25 characters,
        // well within the buffer.
        std::snprintf(sz, sizeof sz, "%s%s", kNombresRecargaAliado[r], kNivelesRecarga[n]);
        s_aiIndices[r][n] = pTabla->FindDatoPorNombre(sz);
        if (s_aiIndices[r][n] >= 0) continue;
        // Keeps the first missing name for the log line; the others are just counted.
        if (nFaltan++ == 0) std::snprintf(szPrimera, sizeof szPrimera, "%s", sz);
      }
    if (nFaltan > 0)
      GLOG("ERR: CGestorDisparadorAliado: faltan %d tiempos de recarga (%s...), se recarga en 0 ticks\n", int(nFaltan),
           szPrimera);
  }
  // Neither index is checked here: iRecarga must be a valid slot and iNivel 0 to 2, which Init
  // ensures before calling.
  const int32_t i = s_aiIndices[iRecarga][iNivel];
  return i >= 0 ? pTabla->GetDato(i).iValor : 0;
}

// An item's record word, 0 without record.
// Read only for the kinds whose records are words: the ammunition items and the magazines.
int32_t PalabraObjeto(const CBicho* p, int32_t i) {
  // Word 0 is the ammunition count of a weapon or the rounds left in a magazine; word 1 of a
  // magazine is its kind.
  return p && p->m_pInfoEspecial ? static_cast<const int32_t*>(p->m_pInfoEspecial)[i] : 0;
}
void PonPalabraObjeto(CBicho* p, int32_t i, int32_t v) {
  if (p && p->m_pInfoEspecial) static_cast<int32_t*>(p->m_pInfoEspecial)[i] = v;
}
// The item type is tested before word 1 is read, because that word means a magazine kind only in a
// magazine's record.
bool EsCargadorBazookaAliado(const CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_CARGADOR && PalabraObjeto(p, 1) == TInfoCargador::BAZOOKA;
}

// Calls f for each carried item, and does nothing without a unit or container. f must not take
// items out: the walk continues from the current node after the call. GastaMunicion therefore
// picks the magazine during the walk and removes it afterwards.
template <class F>
void RecorreObjetosAliado(const CBicho* pBicho, F&& f) {
  if (!pBicho || !pBicho->m_pContenedor) return;
  const auto& l = pBicho->m_pContenedor->GetLista();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (n->m_Elemento && n->m_Elemento->pBicho) f(n->m_Elemento->pBicho);
}

// Either invulnerability setting makes shots free of ammunition; without a game there is none.
bool InvulnerableDisparo() { return g_pJuego && (g_pJuego->GetInvulnerable() || g_pJuego->GetInvulnerableProtas()); }

int32_t EscenarioTirador(const CBicho* p) { return p ? p->m_iEscenario : -1; }

// Binary angle step of 3 degrees.
constexpr uint32_t kPasoRafagaAliado = 0x02222222u;

}  // namespace

// ---- Set-up ----

void CGestorDisparadorAliado::Reinicia() {
  // Besides going idle, this forgets the unit, the user and the reload ticks and clears
  // m_bInicializado, so both Init and Liga are needed before the object can be used again.
  m_iEstadoInterno = EI_INACTIVO, m_iEstadoOrden = ORDEN_INACTIVA;
  m_iArma = m_iArmaMostrada = ARMA_NINGUNA;
  m_vPosObjetivo = {0.0f, 0.0f, 0.0f};
  m_bInicializado = m_bDesenfundada = m_bSinTests = m_bEnfundarCuandoPueda = 0;
  m_iSecuencia = -1;
  m_pBicho = m_pBichoObjetivo = nullptr;
  m_pDummyObjetivo = nullptr;
  m_pUsuario = nullptr;
  std::fill(std::begin(m_aiTicksRecarga), std::end(m_aiTicksRecarga), 0);
  m_iCuentaRecarga = 0;
  LimpiaRafaga();
}

// Reads the reload ticks for the current difficulty once; a later change of level is not seen
// until the next Init. Always returns 0, even when reload times are missing and read as 0.
int32_t CGestorDisparadorAliado::Init(const CMsb* /*pNodo*/) {
  if (m_bInicializado) Desactiva();
  Reinicia();
  m_bInicializado = 1;
  const uint32_t uNivel = GetNivelDificultad();
  // The comparison is unsigned, so any level outside 0 to 2 fails it and leaves the slots at the 0
  // that Reinicia gave them.
  if (uNivel < static_cast<uint32_t>(kNumNivelesRecarga))
    for (int32_t r = 0; r < NUM_RECARGAS; ++r) m_aiTicksRecarga[r] = DatoRecargaAliado(r, static_cast<int32_t>(uNivel));
  // Called for its side effect: the sequence ids get looked up now and not in the middle of the
  // first draw.
  SecuenciaArma(nullptr, 0, 0);
  return 0;
}

// Stores both pointers even when it returns 1 for a null one. Without a user, Run takes every
// sequence as finished, so a draw completes on the next tick.
int32_t CGestorDisparadorAliado::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  m_pBicho = pBicho;
  m_pUsuario = pUsuario;
  return pBicho && pUsuario ? 0 : 1;
}

// A second call does nothing, as Reinicia has already cleared m_bInicializado.
void CGestorDisparadorAliado::Desactiva() {
  if (m_bInicializado) Reinicia();
}

// An unknown weapon, or none, reloads in 0 ticks, which lets Run fulfil the shot on its next pass.
int32_t CGestorDisparadorAliado::TicksRecarga(int32_t iTipoArma) const {
  const TArmaManoAliado* a = BuscaArmaAliado(iTipoArma);
  return a ? m_aiTicksRecarga[a->iRecarga] : 0;
}

// Leaves m_vPosObjetivo alone; m_iEstadoInterno tells which kind of target counts.
void CGestorDisparadorAliado::LimpiaObjetivos() {
  m_pBichoObjetivo = nullptr;
  m_pDummyObjetivo = nullptr;
}

// Clearing m_bRafaga is what stops Run from stepping the burst. Draws, holsters and new shots all
// pass through here, so each of them cuts a burst under way.
void CGestorDisparadorAliado::LimpiaRafaga() {
  m_bRafaga = 0;
  m_iTicksSiguiente = m_iDisparosRestantes = 0;
  m_aAnguloRafaga = m_aPasoRafaga = 0;
  m_vCentroRafaga = {0.0f, 0.0f, 0.0f};
  m_fRadioRafaga = 0.0f;
}

// ---- Weapon selection ----

// The slingshot publishes no record, so no count: carrying it is enough.
bool CGestorDisparadorAliado::TieneArmaTipo(int32_t iTipoArma) const {
  const CContenedor* c = m_pBicho ? m_pBicho->m_pContenedor : nullptr;
  if (!c) return false;
  return iTipoArma == ARMA_TIRACHINAS ? c->ContieneTipo(INFO_ESPECIAL_TIRACHINAS) : c->BuscaArma(iTipoArma) != nullptr;
}

// Returns 0 if the choice was taken, 1 if not. Choosing ARMA_NINGUNA is refused when nothing is
// selected or while holstering, since the end of the holster deselects the weapon itself. This
// changes the selection alone: no sequence is launched and m_bDesenfundada keeps its value.
int32_t CGestorDisparadorAliado::SeleccionaArma(int32_t iTipoArma) {
  const bool bAcepta = iTipoArma == ARMA_NINGUNA ? m_iArma != ARMA_NINGUNA && m_iEstadoInterno != EI_ENFUNDANDO
                                                 : BuscaArmaAliado(iTipoArma) && TieneArmaTipo(iTipoArma);
  // A refusal also brings the shown weapon back to the selected one, so the interface does not go
  // on showing a choice that was not taken.
  if (!bAcepta) {
    m_iArmaMostrada = m_iArma;
    return 1;
  }
  m_iArma = m_iArmaMostrada = iTipoArma;
  return 0;
}

// Wants a pistol with rounds left: with just an empty one it returns 1 and changes neither the
// selected nor the shown weapon.
int32_t CGestorDisparadorAliado::SeleccionaPistola() {
  bool bCargada = false;
  RecorreObjetosAliado(m_pBicho, [&](CBicho* p) {
    if (p->m_eTipoInfoEspecial == INFO_ESPECIAL_PISTOLA && PalabraObjeto(p, 0) > 0) bCargada = true;
  });
  if (!bCargada) return 1;
  if (TieneArmaTipo(ARMA_PISTOLA)) m_iArma = ARMA_PISTOLA;
  m_iArmaMostrada = m_iArma;
  return 0;
}

// Works the other way round from SeleccionaArma: the shown weapon becomes the selected one. This
// is how a weapon comes back after a holster or Cancela, which clear m_iArma but leave
// m_iArmaMostrada. If that weapon is no longer carried, the shown one falls back to the selected
// one.
int32_t CGestorDisparadorAliado::RecuperaArmaMostrada() {
  if (m_iArmaMostrada == ARMA_NINGUNA) return 1;
  if (BuscaArmaAliado(m_iArmaMostrada) && TieneArmaTipo(m_iArmaMostrada)) {
    m_iArma = m_iArmaMostrada;
    return 0;
  }
  m_iArmaMostrada = m_iArma;
  return 1;
}

// Also turns the can-hit tests off, which lasts until Reinicia or a load, and withdraws a pending
// holster request so that Run does not put the weapon away again.
int32_t CGestorDisparadorAliado::RecuperaArmaMostradaSinTests() {
  if (RecuperaArmaMostrada() != 0) return 1;
  m_bSinTests = 1;
  m_bEnfundarCuandoPueda = 0;
  return 0;
}

// Asks the container each time, because m_iArma is not cleared here when the item leaves the unit.
bool CGestorDisparadorAliado::ArmaDisponible() const { return m_iArma != ARMA_NINGUNA && TieneArmaTipo(m_iArma); }

// ---- Sequences ----

bool CGestorDisparadorAliado::MiraPorVentana() const { return m_pBicho && m_pBicho->m_pVentanaMirada; }

// The sequence goes both to the user behaviour, whose state Run polls to end a draw or holster,
// and to the unit's dummy, provided that dummy is active. An id of -1 is passed on unchanged.
void CGestorDisparadorAliado::LanzaSecuencia(int32_t iSecuencia) {
  m_iSecuencia = iSecuencia;
  if (m_pUsuario) m_pUsuario->LanzaSecuencia(iSecuencia);
  CDummy* d = m_pBicho ? m_pBicho->m_pDummy : nullptr;
  if (d && (d->m_uFlags & CDummy::FL_DUMMY_ACTIVO)) d->Anim_PonSecuencia(iSecuencia, -1.0f);
}

namespace {
// The order of the tests sets the priority: window, then diving, then crouching. A crouched unit
// looking through a window uses the window row.
int32_t PosturaDisparoAliado(const CBicho* b) {
  if (!b) return POSA_NORMAL;
  if (b->m_pVentanaMirada) return POSA_VENTANA;
  if (b->m_Pos.pSector && b->m_Pos.pSector->EsSubmarino()) return POSA_BUCEANDO;
  if (b->m_eEstadoFisico == FST_AGACHADO) return POSA_AGACHADO;
  return POSA_NORMAL;
}
}  // namespace

// Checks nothing, so it breaks off a draw, a shot or a burst. The weapon still counts as drawn and
// selected until Run sees the sequence finish.
void CGestorDisparadorAliado::EmpiezaEnfundar() {
  LimpiaObjetivos();
  LimpiaRafaga();
  m_iEstadoInterno = EI_ENFUNDANDO;
  m_iEstadoOrden = ORDEN_EJECUTANDO;
  // Uses the shown weapon's sequence, which is still known when m_iArma is already ARMA_NINGUNA.
  LanzaSecuencia(SecuenciaArma(BuscaArmaAliado(m_iArmaMostrada), PosturaDisparoAliado(m_pBicho), FASEA_ENFUNDAR));
  // Without this, Run would start the holster afresh on every tick and it would never end.
  m_bEnfundarCuandoPueda = 0;
}

int32_t CGestorDisparadorAliado::Desenfunda() {
  // Asking again during a draw returns 0 and leaves it running. Any other order under way, or a
  // weapon already out, returns 1.
  if (Ocupado() || m_bDesenfundada) return Ocupado() && m_iEstadoInterno == EI_DESENFUNDANDO ? 0 : 1;
  LimpiaObjetivos();
  LimpiaRafaga();
  m_iEstadoInterno = EI_DESENFUNDANDO;
  m_iEstadoOrden = ORDEN_EJECUTANDO;
  LanzaSecuencia(SecuenciaArma(BuscaArmaAliado(m_iArma), PosturaDisparoAliado(m_pBicho), FASEA_DESENFUNDAR));
  return 0;
}

int32_t CGestorDisparadorAliado::Enfunda() {
  EmpiezaEnfundar();
  return 0;
}

// The polite form of Enfunda: it refuses while an order is under way or with nothing drawn, and
// otherwise leaves a request that the next Run carries out.
int32_t CGestorDisparadorAliado::EnfundaCuandoPueda() {
  if (Ocupado() || !m_bDesenfundada) return 1;
  m_bEnfundarCuandoPueda = 1;
  return 0;
}

// Drops everything at once with no holster sequence: the weapon ends up neither drawn nor
// selected. With no weapon selected it returns 1 before stopping anything. m_iArmaMostrada stays,
// so RecuperaArmaMostrada can select the weapon again.
int32_t CGestorDisparadorAliado::Cancela() {
  if (m_iArma == ARMA_NINGUNA) return 1;
  if (m_pUsuario) m_pUsuario->ParaMovimiento();
  LimpiaObjetivos();
  LimpiaRafaga();
  m_vPosObjetivo = {0.0f, 0.0f, 0.0f};
  m_iEstadoInterno = EI_INACTIVO, m_iEstadoOrden = ORDEN_INACTIVA;
  m_iSecuencia = -1;
  m_bDesenfundada = 0;
  m_iArma = ARMA_NINGUNA;
  return 0;
}

// ---- Can-hit tests ----

bool CGestorDisparadorAliado::PuedeDispararABicho(CBicho* pBlanco) const {
  // Comes first on purpose: with the tests off the answer is true even when no weapon is selected
  // or shot support is absent.
  if (m_bSinTests) return true;
  const TArmaManoAliado* a = BuscaArmaAliado(m_iArma);
  if (m_iArma == ARMA_NINGUNA || !g_pApoyoDisparo) return false;
  // A selected type without a table row has no shot kind to test with, and counts as able to hit.
  if (!a) return true;
  // A unit looking through a window needs the other-scenario test and its own shot kind; the plain
  // test would look in the unit's own scenario.
  return MiraPorVentana()
             ? g_pApoyoDisparo->PuedeDispararABichoDeOtroEscenario(a->aiDisparo[COLA_BICHO_VENTANA], m_pBicho, pBlanco, 0)
             : g_pApoyoDisparo->PuedeDispararABicho(a->aiDisparo[COLA_BICHO], m_pBicho, pBlanco, 0);
}

// The same steps as for a unit, with the dummy columns of the weapon's row.
bool CGestorDisparadorAliado::PuedeDispararADummy(CDummy* pBlanco) const {
  if (m_bSinTests) return true;
  const TArmaManoAliado* a = BuscaArmaAliado(m_iArma);
  if (m_iArma == ARMA_NINGUNA || !g_pApoyoDisparo) return false;
  if (!a) return true;
  return MiraPorVentana()
             ? g_pApoyoDisparo->PuedeDispararADummyDeOtroEscenario(a->aiDisparo[COLA_DUMMY_VENTANA], m_pBicho, pBlanco, 0)
             : g_pApoyoDisparo->PuedeDispararADummy(a->aiDisparo[COLA_DUMMY], m_pBicho, pBlanco, 0);
}

bool CGestorDisparadorAliado::PuedeDispararAPosicion(const TVector3& v) const {
  if (m_bSinTests) return true;
  const TArmaManoAliado* a = BuscaArmaAliado(m_iArma);
  if (m_iArma == ARMA_NINGUNA || !g_pApoyoDisparo) return false;
  if (!a) return true;
  // A position carries no scenario of its own, so it is given here: the one seen through the
  // window, or the shooter's. The window branch may use m_pBicho freely, since MiraPorVentana is
  // false without a unit.
  return MiraPorVentana() ? g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(
                                a->aiDisparo[COLA_POS_VENTANA], m_pBicho, v, m_pBicho->GetEscenarioMirado(), 0)
                          : g_pApoyoDisparo->PuedeDispararAPos(a->aiDisparo[COLA_POS], m_pBicho, v, EscenarioTirador(m_pBicho), 0);
}

// ---- Firing ----

int32_t CGestorDisparadorAliado::DisparaABicho(CBicho* pBlanco) {
  // A refusal returns 1 before anything is changed. The test gets the argument because
  // m_pBichoObjetivo is not set yet.
  if (Ocupado() || !m_bDesenfundada || !pBlanco || !PuedeDispararABicho(pBlanco)) return 1;
  LimpiaObjetivos();
  m_pBichoObjetivo = pBlanco;
  return EmpiezaDisparo(EI_DISPARANDO_BICHO);
}

int32_t CGestorDisparadorAliado::DisparaADummy(CDummy* pBlanco) {
  if (Ocupado() || !m_bDesenfundada || !pBlanco || !PuedeDispararADummy(pBlanco)) return 1;
  // Clearing first leaves a single target pointer set, whatever the previous shot aimed at.
  LimpiaObjetivos();
  m_pDummyObjetivo = pBlanco;
  return EmpiezaDisparo(EI_DISPARANDO_DUMMY);
}

// The sector is ignored; the scenario comes from the shooter or its window.
int32_t CGestorDisparadorAliado::DisparaAPosicion(const TVector3& vPunto, CSector* /*pSector*/) {
  if (Ocupado() || !m_bDesenfundada || !PuedeDispararAPosicion(vPunto)) return 1;
  LimpiaObjetivos();
  m_vPosObjetivo = vPunto;
  return EmpiezaDisparo(EI_DISPARANDO_POSICION);
}

// The state must be set before DisparaYa, which picks the target from it, and the burst cleared
// before, as DisparaYa may start a new one. The result is 0 even if no shot goes out, for instance
// for lack of ammunition; the order then still waits for the reload.
int32_t CGestorDisparadorAliado::EmpiezaDisparo(int32_t iEstado) {
  LimpiaRafaga();
  m_iEstadoInterno = iEstado;
  m_iEstadoOrden = ORDEN_EJECUTANDO;
  LanzaSecuencia(SecuenciaArma(BuscaArmaAliado(m_iArma), PosturaDisparoAliado(m_pBicho), FASEA_DISPARAR));
  // With 40 reload ticks the 40th Run brings the count to 0 and fulfils the order on that same
  // tick.
  m_iCuentaRecarga = TicksRecarga(m_iArma);
  DisparaYa();
  return 0;
}

// Spends one round of the selected weapon and returns false if there is none to spend. The bazooka
// draws on carried magazines; the others on the weapon item's own count.
bool CGestorDisparadorAliado::GastaMunicion() {
  if (m_iArma == ARMA_BAZOOKA) {
    // An invulnerable shooter needs no magazine at all here, while the other weapons below still
    // need a loaded item and are just not charged for the shot.
    if (InvulnerableDisparo()) return true;
    CBicho* pCargador = nullptr;
    RecorreObjetosAliado(m_pBicho, [&](CBicho* p) {
      if (!pCargador && EsCargadorBazookaAliado(p)) pCargador = p;
    });
    if (!pCargador) return false;
    PonPalabraObjeto(pCargador, 0, PalabraObjeto(pCargador, 0) - 1);
    // An empty magazine does not stay with the unit: one with a single round left goes to 0 and is
    // taken out of the container, hidden and removed from the world.
    if (PalabraObjeto(pCargador, 0) <= 0) {
      m_pBicho->SacaDeContenedor(pCargador);
      pCargador->SetVisible(false);
      if (g_pMundo) g_pMundo->SacaBicho(pCargador);
    }
    return true;
  }
  const TArmaManoAliado* a = BuscaArmaAliado(m_iArma);
  if (!a || m_iArma == ARMA_TIRACHINAS) return false;
  CBicho* pElegido = nullptr;
  RecorreObjetosAliado(m_pBicho, [&](CBicho* p) {
    // Takes the first item with ammunition unless an unlimited one turns up: with counts 3, 0 and
    // unlimited, the third is chosen and the 3 rounds are kept.
    if (p->m_eTipoInfoEspecial != a->iObjeto || PalabraObjeto(p, 0) == 0) return;
    if (!pElegido || PalabraObjeto(p, 0) == MUNICION_ILIMITADA) pElegido = p;
  });
  if (!pElegido) return false;
  if (PalabraObjeto(pElegido, 0) != MUNICION_ILIMITADA && !InvulnerableDisparo()) PonPalabraObjeto(pElegido, 0, PalabraObjeto(pElegido, 0) - 1);
  return true;
}

void CGestorDisparadorAliado::DisparaYa() {
  const TArmaManoAliado* a = BuscaArmaAliado(m_iArma);
  if (!a || !m_pBicho) return;
  const bool bBicho = m_iEstadoInterno == EI_DISPARANDO_BICHO, bDummy = m_iEstadoInterno == EI_DISPARANDO_DUMMY;
  // Repeats the can-hit test and gives up silently if it fails; the caller is not told.
  if (bBicho ? !PuedeDispararABicho(m_pBichoObjetivo)
             : bDummy ? !PuedeDispararADummy(m_pDummyObjetivo) : !PuedeDispararAPosicion(m_vPosObjetivo))
    return;
  if (m_iArma == ARMA_TIRACHINAS) {
    // The hit goes straight to the target unit, or to the owner of the target dummy. A shot at a
    // position reaches nobody.
    CBicho* pDiana = bBicho ? m_pBichoObjetivo : bDummy && m_pDummyObjetivo ? m_pDummyObjetivo->GetDueno() : nullptr;
    if (pDiana) pDiana->RecibeMensaje(MSG_TE_METO_UN_CHINAZO, reinterpret_cast<intptr_t>(m_pBicho));
    return;
  }
  if (m_iArma == ARMA_METRALLETA && !bDummy) {
    // The target's position is read once, so the burst sweeps where the unit stood at this moment
    // and does not follow it.
    EmpiezaRafaga(bBicho ? m_pBichoObjetivo->m_Pos.vPos : m_vPosObjetivo);
    return;
  }
  // The submachine gun gets this far only with a dummy as target; it then fires one shot, without
  // a burst and without spending ammunition.
  if (m_iArma != ARMA_METRALLETA && !GastaMunicion()) return;
  if (!g_pApoyoDisparo) return;
  // 0 when the tests are off, 1 otherwise; the submachine gun passes 1 in both cases.
  const int32_t iComprueba = m_bSinTests && m_iArma != ARMA_METRALLETA ? 0 : 1;
  const bool bVentana = MiraPorVentana();
  if (bBicho)
    bVentana ? g_pApoyoDisparo->DisparaABichoDeOtroEscenario(a->aiDisparo[COLA_BICHO_VENTANA], m_pBicho, m_pBichoObjetivo, 0, iComprueba)
             : g_pApoyoDisparo->DisparaABicho(a->aiDisparo[COLA_BICHO], m_pBicho, m_pBichoObjetivo, 0, iComprueba);
  else if (bDummy)
    bVentana ? g_pApoyoDisparo->DisparaADummyDeOtroEscenario(a->aiDisparo[COLA_DUMMY_VENTANA], m_pBicho, m_pDummyObjetivo, 0, iComprueba)
             : g_pApoyoDisparo->DisparaADummy(a->aiDisparo[COLA_DUMMY], m_pBicho, m_pDummyObjetivo, 0, iComprueba);
  else
    bVentana ? g_pApoyoDisparo->DisparaAPosDeOtroEscenario(a->aiDisparo[COLA_POS_VENTANA], m_pBicho, m_vPosObjetivo,
                                                           m_pBicho->GetEscenarioMirado(), 0, iComprueba)
             : g_pApoyoDisparo->DisparaAPos(a->aiDisparo[COLA_POS], m_pBicho, m_vPosObjetivo, EscenarioTirador(m_pBicho), 0,
                                            iComprueba);
}

// ---- The burst ----

void CGestorDisparadorAliado::EmpiezaRafaga(const TVector3& vObjetivo) {
  // The burst sweeps an arc around a centre behind the shooter. This sets up the arc; the first
  // shot leaves on the next Run.
  m_bRafaga = 1;
  m_iTicksSiguiente = 1;
  m_iDisparosRestantes = DISPAROS_RAFAGA;
  // Normally the arc is centred on the unit's heading, not on the direction to the target. Through
  // a window the dummy stands for the shooter and the direction to the target is computed.
  uint32_t aApunta = m_pBicho->m_aAngulo;
  TVector3 c = m_pBicho->m_Pos.vPos;
  CDummy* d = m_pBicho->m_pDummy;
  if (MiraPorVentana() && d) {
    c = d->m_Pos.vPos;
    aApunta = det::angle_from_atan2(double(vObjetivo.y) - c.y, double(vObjetivo.x) - c.x);
  }
  float fCos = 0.0f, fSin = 0.0f;
  det::cos_sin_float(aApunta, fCos, fSin);
  // Moves the centre 100 units back along the aim, which flattens the arc: a target 200 units
  // straight ahead gets a radius of 300.
  c.x -= fCos * 100.0f;
  c.y -= fSin * 100.0f;
  m_vCentroRafaga = c;
  const double dx = double(vObjetivo.x) - c.x, dy = double(vObjetivo.y) - c.y;
  const double r = std::sqrt(dx * dx + dy * dy);
  m_fRadioRafaga = static_cast<float>(r);
  m_aPasoRafaga = kPasoRafagaAliado;
  // Keeps the spacing of the shots roughly between 10 and 15 units. A radius of 300 gives about
  // 31.4, over 30, so the step shrinks from 3 to about 2.86 degrees, some 15 units. A radius of
  // 150 gives about 15.7, under 20, so it widens to about 3.8 degrees, some 10 units. From about
  // 191 to 286 the 3 degrees stay.
  const double l = std::fabs(2.0 * r * det::sin(det::radians_from_angle(kPasoRafagaAliado)));
  // The radicands lose 10 and 15, not their squares; below 0 they give 0.
  if (l < 20.0) m_aPasoRafaga = det::angle_from_atan2(10.0, std::sqrt(std::max(0.0, r * r - 10.0)));
  else if (l > 30.0) m_aPasoRafaga = det::angle_from_atan2(15.0, std::sqrt(std::max(0.0, r * r - 15.0)));
  // Starts four steps to one side, so the fifth shot goes along the aim. Unsigned wrap-around is
  // intended: an aim of 0 starts just below a full turn.
  m_aAnguloRafaga = aApunta - 4u * m_aPasoRafaga;
}

// Ends the order together with the burst, and leaves it ORDEN_INACTIVA, not ORDEN_CUMPLIDA.
void CGestorDisparadorAliado::TerminaRafaga() {
  LimpiaRafaga();
  LimpiaObjetivos();
  m_vPosObjetivo = {0.0f, 0.0f, 0.0f};
  m_iEstadoInterno = EI_INACTIVO, m_iEstadoOrden = ORDEN_INACTIVA;
  m_iSecuencia = -1;
}

void CGestorDisparadorAliado::PasoRafaga() {
  // Fires when the counter stands at 1. It is set back to 1 after each shot but the last, so the
  // burst makes one shot per tick.
  if (m_iTicksSiguiente-- != 1) return;
  float fCos = 0.0f, fSin = 0.0f;
  det::cos_sin_float(m_aAnguloRafaga, fCos, fSin);
  // The point on the arc for this shot, 50 units above the base height of the shooter or window
  // dummy; the target's height plays no part.
  const TVector3 v = {m_vCentroRafaga.x + m_fRadioRafaga * fCos, m_vCentroRafaga.y + m_fRadioRafaga * fSin,
                      m_vCentroRafaga.z + 50.0f};
  if (g_pApoyoDisparo && m_pBicho) {
    if (MiraPorVentana()) {
      const int32_t e = m_pBicho->GetEscenarioMirado();
      // The test stands before GastaMunicion so that a blocked shot costs no round. A shot that is
      // blocked or has no ammunition is skipped, but it still uses up its place in the burst.
      if ((m_bSinTests ||
           g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(ALIADO_DISPARA_METRALLETA_POS_DE_OTRO_ESCENARIO, m_pBicho, v, e, 0)) &&
          GastaMunicion())
        g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADO_DISPARA_METRALLETA_POS_DE_OTRO_ESCENARIO, m_pBicho, v, e, 0,
                                                    m_bSinTests ? 0 : 1);
    } else {
      const int32_t e = EscenarioTirador(m_pBicho);
      if ((m_bSinTests || g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_METRALLETA_POS, m_pBicho, v, e, 0)) &&
          GastaMunicion())
        g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_METRALLETA_POS, m_pBicho, v, e, 0, m_bSinTests ? 0 : 1);
    }
  }
  // Compares before decrementing, so a count of 3 gives exactly three steps: it goes on at 3 and 2
  // and ends at 1.
  if (m_iDisparosRestantes-- != 1) {
    m_iTicksSiguiente = 1;
    m_aAnguloRafaga += m_aPasoRafaga;
    return;
  }
  TerminaRafaga();
}

// ---- Per tick ----

void CGestorDisparadorAliado::Run() {
  // The request is not weighed again here: a shot begun since EnfundaCuandoPueda is cut off. The
  // rest of the tick is skipped.
  if (m_bEnfundarCuandoPueda) {
    EmpiezaEnfundar();
    return;
  }
  // Stands outside the order check, so a burst longer than the reload goes on after its order is
  // fulfilled.
  if (m_bRafaga) PasoRafaga();
  if (Ocupado()) {
    if (m_iCuentaRecarga > 0) --m_iCuentaRecarga;
    // Without a user there is no sequence to wait for, so it counts as finished.
    const int32_t iSecuencia = m_pUsuario ? m_pUsuario->GetEstadoSecuencia() : CReproductorSecuencia::TERMINADA;
    switch (m_iEstadoInterno) {
      case EI_ENFUNDANDO:
        // m_iArmaMostrada is left as it is, so the same weapon can be recovered later. If the
        // sequence was stopped instead, the order fails and the weapon remains drawn and selected.
        if (iSecuencia == CReproductorSecuencia::TERMINADA) m_iEstadoOrden = ORDEN_CUMPLIDA, m_bDesenfundada = 0, m_iArma = ARMA_NINGUNA;
        else if (iSecuencia == CReproductorSecuencia::PARADA) m_iEstadoOrden = ORDEN_FALLADA;
        break;
      case EI_DESENFUNDANDO:
        // The one place outside a load where the weapon becomes drawn; the shot orders refuse
        // until then.
        if (iSecuencia == CReproductorSecuencia::TERMINADA) m_iEstadoOrden = ORDEN_CUMPLIDA, m_bDesenfundada = 1;
        else if (iSecuencia == CReproductorSecuencia::PARADA) m_iEstadoOrden = ORDEN_FALLADA;
        break;
      case EI_DISPARANDO_DUMMY:
      case EI_DISPARANDO_BICHO:
      case EI_DISPARANDO_POSICION:
        // Shots end with the reload and not with their sequence, so a short animation does not
        // speed up the fire.
        if (m_iCuentaRecarga == 0) m_iEstadoOrden = ORDEN_CUMPLIDA;
        break;
      default:
        // Relies on EI_DISPARANDO_POSICION being the last state: anything beyond it is unknown,
        // gets cleaned up and fails the order.
        if (m_iEstadoInterno > EI_DISPARANDO_POSICION) {
          LimpiaObjetivos();
          LimpiaRafaga();
          m_iEstadoInterno = EI_INACTIVO, m_iEstadoOrden = ORDEN_FALLADA;
        }
        break;
    }
  }
  // The shown weapon follows the selected one while the interface counts its ammunition.
  const TInfoAliado* i = m_pBicho ? m_pBicho->m_pInfoAliado : nullptr;
  if (!i) return;
  // These are the counts last written to the unit's record, not a fresh look into the container.
  // The slingshot gives 0, so here it never changes the shown weapon.
  const int32_t iMunicion = m_iArma == ARMA_PISTOLA      ? i->m_iBalasPistola
                            : m_iArma == ARMA_RIFLE_CORTO ? i->m_iBalasRifleCorto
                            : m_iArma == ARMA_METRALLETA  ? i->m_iBalasMetralleta
                            : m_iArma == ARMA_ARPON       ? i->m_iArpones
                            : m_iArma == ARMA_BAZOOKA     ? i->m_iCargadoresBazooka
                                                          : 0;
  if (iMunicion > 0) m_iArmaMostrada = m_iArma;
}

// ---- What the interface shows ----

void CGestorDisparadorAliado::RellenaInfo(TInfoAliado* pInfo) const {
  if (!pInfo) return;
  // State bits are only added here and none is cleared, so the record must come with these bits at
  // 0.
  if (Ocupado() && m_iEstadoInterno == EI_DESENFUNDANDO) pInfo->m_uEstado |= 1u << 15;
  if (Ocupado() && m_iEstadoInterno == EI_ENFUNDANDO) pInfo->m_uEstado |= 1u << 16;
  pInfo->m_iBalasPistola = pInfo->m_iBalasRifleCorto = pInfo->m_iBalasMetralleta = pInfo->m_iArpones = 0;
  if (!m_pBicho || !m_pBicho->m_pContenedor) return;
  // Caps the sum so that unlimited stays exactly MUNICION_ILIMITADA: an unlimited pistol plus one
  // with 5 rounds still reads as unlimited.
  auto suma = [](int32_t& iCuenta, int32_t n) { iCuenta = std::min(iCuenta + n, MUNICION_ILIMITADA); };
  RecorreObjetosAliado(m_pBicho, [&](CBicho* p) {
    switch (p->m_eTipoInfoEspecial) {
      case INFO_ESPECIAL_PISTOLA: suma(pInfo->m_iBalasPistola, PalabraObjeto(p, 0)); break;
      case INFO_ESPECIAL_RIFLE: suma(pInfo->m_iBalasRifleCorto, PalabraObjeto(p, 0)); break;
      case INFO_ESPECIAL_METRALLETA: suma(pInfo->m_iBalasMetralleta, PalabraObjeto(p, 0)); break;
      case INFO_ESPECIAL_ARPON: suma(pInfo->m_iArpones, PalabraObjeto(p, 0)); break;
      default:
        if (EsCargadorBazookaAliado(p)) pInfo->m_iCargadoresBazooka = PalabraObjeto(p, 0);
        break;
    }
  });
  // These bits follow the selected weapon, while m_iArmaSeleccionada below gets the shown one, so
  // the two can differ after a holster. The bazooka and the slingshot set no bit.
  if (m_iArma == ARMA_PISTOLA) pInfo->m_uEstado |= 1u << 24;
  if (m_iArma == ARMA_RIFLE_CORTO) pInfo->m_uEstado |= 1u << 27;
  if (m_iArma == ARMA_METRALLETA) pInfo->m_uEstado |= 1u << 26;
  if (m_iArma == ARMA_ARPON) pInfo->m_uEstado |= 1u << 25;
  pInfo->m_iArmaSeleccionada = m_iArmaMostrada;
}

// Never returns null, so the result can go straight into a format string.
const char* CGestorDisparadorAliado::NombreArma(int32_t iTipoArma) {
  if (iTipoArma == ARMA_NINGUNA) return "Ninguna";
  const TArmaManoAliado* a = BuscaArmaAliado(iTipoArma);
  return a ? a->szNombre : "Desconocida";
}

void CGestorDisparadorAliado::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  // Both tables are indexed by the state values, so their order must follow the ORDEN_ and EI_
  // enumerators; a value outside them prints the unknown text.
  static const char* const kOrden[] = {"Inactivo", "Ejecutando", "Fallado", "Cumplido"};
  static const char* const kInterno[] = {"Inactivo",           "Enfundando",         "Desenfundando",
                                         "Disparando a Dummy", "Disparando a Bicho", "Disparando a Posicion"};
  // The literal is split because D and e are hexadecimal digits and would otherwise be read as
  // part of the escape.
  constexpr const char* kDesconocido = "\xA1" "Desconocido, avisad a QOV!";
  auto nombre = [&](auto& tabla, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(std::size(tabla)) ? tabla[i] : kDesconocido;
  };
  char sz[512];
  std::snprintf(sz, sizeof sz, "Estado: %s\nArma : %s\nDesenfundada? : %s\nEstado Interno: %s\n",
                nombre(kOrden, m_iEstadoOrden), NombreArma(m_iArma), m_bDesenfundada ? "Si" : "No",
                nombre(kInterno, m_iEstadoInterno));
  pTraza->AddEntry("CGestorDisparadorAliado: ", "GENERAL", sz);
}

// ---- Saved form ----

int32_t CGestorDisparadorAliado::GrabaCargaCampos(bool bGraba, CStreamGrabacarga* p) {
  const int32_t g = bGraba ? 1 : 0;
  // Order and widths are the save format: seven 4-byte fields, four flags of one byte and the
  // sequence make 36 bytes. The chain stops at the first failure, so a failed load leaves the
  // earlier fields already overwritten.
  return GrabaCargaCampo(p, g, &m_iEstadoInterno, 4) || GrabaCargaCampo(p, g, &m_iEstadoOrden, 4) ||
                 GrabaCargaCampo(p, g, &m_iArma, 4) || GrabaCargaCampo(p, g, &m_iArmaMostrada, 4) ||
                 GrabaCargaCampo(p, g, &m_vPosObjetivo.x, 4) || GrabaCargaCampo(p, g, &m_vPosObjetivo.y, 4) ||
                 GrabaCargaCampo(p, g, &m_vPosObjetivo.z, 4) || GrabaCargaCampo(p, g, &m_bInicializado, 1) ||
                 GrabaCargaCampo(p, g, &m_bDesenfundada, 1) || GrabaCargaCampo(p, g, &m_bSinTests, 1) ||
                 GrabaCargaCampo(p, g, &m_bEnfundarCuandoPueda, 1) || GrabaCargaCampo(p, g, &m_iSecuencia, 4)
             ? 1
             : 0;
}

int32_t CGestorDisparadorAliado::GrabaCargaRafaga(bool bGraba, CStreamGrabacarga* p) {
  const int32_t g = bGraba ? 1 : 0;
  // Three filler bytes after the flag keep the following fields on 4-byte boundaries: written as
  // 0, and read back without being used.
  uint8_t aCeros[3] = {};
  return GrabaCargaCampo(p, g, &m_bRafaga, 1) || GrabaCargaCampo(p, g, aCeros, 3) ||
                 GrabaCargaCampo(p, g, &m_iTicksSiguiente, 4) || GrabaCargaCampo(p, g, &m_iDisparosRestantes, 4) ||
                 GrabaCargaCampo(p, g, &m_aAnguloRafaga, 4) || GrabaCargaCampo(p, g, &m_aPasoRafaga, 4) ||
                 GrabaCargaCampo(p, g, &m_vCentroRafaga.x, 4) || GrabaCargaCampo(p, g, &m_vCentroRafaga.y, 4) ||
                 GrabaCargaCampo(p, g, &m_vCentroRafaga.z, 4) || GrabaCargaCampo(p, g, &m_fRadioRafaga, 4)
             ? 1
             : 0;
}

// Checks loaded values before Run acts on them: states and weapons must be known, flags 0 or 1,
// the burst counters within what EmpiezaRafaga sets, and the arc finite. The burst angles need no
// check, since any 32-bit value is a valid binary angle.
bool CGestorDisparadorAliado::EstadoCargadoValido() const {
  const bool bArma = m_iArma == ARMA_NINGUNA || BuscaArmaAliado(m_iArma);
  const bool bMostrada = m_iArmaMostrada == ARMA_NINGUNA || BuscaArmaAliado(m_iArmaMostrada);
  return m_iEstadoInterno >= EI_INACTIVO && m_iEstadoInterno <= EI_DISPARANDO_POSICION &&
         m_iEstadoOrden >= ORDEN_INACTIVA && m_iEstadoOrden <= ORDEN_CUMPLIDA && bArma && bMostrada &&
         m_bInicializado <= 1 && m_bDesenfundada <= 1 && m_bSinTests <= 1 && m_bEnfundarCuandoPueda <= 1 &&
         m_iCuentaRecarga >= 0 && m_bRafaga <= 1 && m_iDisparosRestantes >= 0 &&
         m_iDisparosRestantes <= DISPAROS_RAFAGA && m_iTicksSiguiente >= 0 && m_iTicksSiguiente <= 1 &&
         std::isfinite(m_fRadioRafaga) && std::isfinite(m_vCentroRafaga.x) && std::isfinite(m_vCentroRafaga.y) &&
         std::isfinite(m_vCentroRafaga.z);
}

// The saved layout: 36 bytes from the internal state to the current sequence; the unit, the
// target unit and the target dummy (as its owner); 28 bytes of the six reload ticks and the
// countdown; 36 bytes of burst. A save in the middle of a draw or a burst keeps it.
int32_t CGestorDisparadorAliado::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // The user is not in the stream, so a load keeps the one bound before it.
  CComporUsuario* pUsuario = m_pUsuario;
  CBicho* pDuenoDummy = m_pDummyObjetivo ? m_pDummyObjetivo->GetDueno() : nullptr;
  if (GrabaCargaCampos(bGraba, p) != 0 || GrabaCargaBicho(bGraba, &m_pBicho, p) != 0 ||
      GrabaCargaBicho(bGraba, &m_pBichoObjetivo, p) != 0 || GrabaCargaBicho(bGraba, &pDuenoDummy, p) != 0)
    return 1;
  // Loaded ticks replace those Init read, so a restored game keeps the reload times it was saved
  // with.
  for (int32_t& i : m_aiTicksRecarga)
    if (GrabaCargaCampo(p, bGraba ? 1 : 0, &i, 4) != 0) return 1;
  if (GrabaCargaCampo(p, bGraba ? 1 : 0, &m_iCuentaRecarga, 4) != 0 || GrabaCargaRafaga(bGraba, p) != 0) return 1;
  // Saving ends here; what follows repairs and checks loaded data.
  if (bGraba) return 0;
  m_pUsuario = pUsuario;
  // The dummy comes back through its owner, so one without an owner is null after a load.
  m_pDummyObjetivo = pDuenoDummy ? pDuenoDummy->m_pDummy : nullptr;
  if (EstadoCargadoValido()) return 0;
  GLOG("ERR: CGestorDisparadorAliado: estado guardado desconocido\n");
  // Rejected data also drops the unit and the user, so Init and Liga have to run again.
  Reinicia();
  return 1;
}

// The caller owns the object and still has to call Init and then Liga.
std::unique_ptr<IGestorDisparadorAliado> CreaGestorDisparadorAliado() {
  return std::make_unique<CGestorDisparadorAliado>();
}
