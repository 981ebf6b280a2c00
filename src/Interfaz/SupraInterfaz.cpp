/*
 * Init builds the interface from the mission's record: the terminal layout, one sub-interface per
 * SUBINTERFACES entry, the face buttons, the multiple selection, and FinInit to close. Each frame
 * Run reads the held keys, settles the mode, runs the current sub-interface and the order queues,
 * then sends the button states to the terminal; in console mode it runs m_pConsolas instead.
 * m_pActual is a borrowed pointer to the sub-interface in use, so LiberaTodo clears it before
 * destroying the owners. The face animations and the voice replies also depend on which
 * sub-interface is current.
 */
#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/ColaOrdenesAliado.h"
#include "Interfaz/InterfazConsolas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Interfaz/ProgresoCarga.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Interfaz/SubInterfazChusma.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Interfaz/SubInterfazMultiple.h"
#include "Interfaz/TablaComandos.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/TablasAliados.h"

namespace {
constexpr int32_t kFaseMision = 0, kPasoInterfaz = 7;
// The three face animations, each falling back to BASE.
constexpr const char* kAnimacionesCara[CSupraInterfaz::NUM_ANIMACIONES_CARA] = {"QUIETO", "HABLAR", "INQUIETO"};
// Elements of an ally's backpack (owner kind 1).
constexpr const char* kElementosMochila[] = {"MOCHILA", "MOCHILAARMAS", "MOCHILAACTUAR", "MOCHILASOLTAR",
                                             "MOCHILAACCION"};
// Table kinds given to CreaElemento beside an owner number. Init hands out the owners: 0 is the
// principal table, the entries count from 1 and the multiple selection comes last, so three
// entries give 1, 2, 3 and then 4.
enum : int32_t { ID_TABLA_PRINCIPAL = 0, ID_TABLA_MOCHILA = 1, ID_TABLA_MULTIPLE = 2, ID_TABLA_CHUSMA = 3 };

// Reads one service through its member pointer; a slot nobody filled counts as false.
bool Modo(const TServiciosMision& s, bool (*TServiciosMision::*slot)()) {
  const auto fn = s.*slot;
  return fn && fn();
}
}  // namespace

CSupraInterfaz::CSupraInterfaz() { ReiniciaMiembros(); }

CSupraInterfaz::~CSupraInterfaz() { LiberaTodo(); }

// Sets plain values only and frees nothing, so Libera and Init call LiberaTodo first. That order
// also matters because LiberaTodo still reads the old m_iModo.
void CSupraInterfaz::ReiniciaMiembros() {
  m_bInicializado = 0;
  m_abTerminal = {1, 0, 0, 0, 0};
  m_iSilenciosESA = 0;
  m_bConsola = 0;
  m_iModo = m_iModoAnterior = MODO_NORMAL;
  m_iTipoActual = TIPO_NINGUNO;
  // Indexed by the GC_ constants: GC_NORMAL gives 1, GC_MATAR 22, GC_MIRAR 18; allies and crowd
  // share 11.
  m_aiGraficos = {1, 8, 22, 11, 11, 16, 2, 18};
  m_abDesarrollo.fill(0);
  m_bMantenInspeccion = 0;
  m_pActual = nullptr;
  m_bCamaraPorBoton = m_bMirarPorBoton = m_bApagaChivato = 0;
  m_iCuentaInquieto = 0;
  m_bUltimoPorRaton = 1;
  m_bCamaraSigueBicho = 0;
  m_iRatonX = m_iRatonY = 0;
  m_uGiro = 0;
  m_iArrastreX = m_iArrastreY = 0;
  m_bRatonEnVisor = 0;
  m_iContadorVoz = 0;
  for (auto& f : m_aaSecuenciasCara) f.fill(-1);
}

void CSupraInterfaz::LiberaTodo() {
  // In notebook mode the window manager's input is with the notebook's handler, so it is taken
  // back before the handler is destroyed.
  if (m_iModo == MODO_CUADERNO) DevuelveEntrada();
  m_pCuaderno.reset();
  m_pConsolas.reset();
  // Same rule as for the notebook: the help pointer gives up the input before it is freed.
  QuitaPunteroAyuda();
  m_pPunteroAyuda.reset();
  m_pActual = nullptr;
  for (auto& a : m_Aliados)
    if (a) a->Libera();
  m_Aliados.clear();
  // The queues go after the ally sub-interfaces, which were given raw pointers to them through
  // SetAliado.
  m_Colas.clear();
  m_pMultiple.reset();
  m_pChusma.reset();
  m_Terminal.LiberaTerminal();
  m_pUltimoClick.reset();
  m_SonidosESA.Libera();
  m_Aleatorio.Reset();
  m_refAliadoAnterior.Suelta();
  m_refResaltado.Suelta();
  m_bInicializado = 0;
}

void CSupraInterfaz::Libera() {
  LiberaTodo();
  ReiniciaMiembros();
}

// Reports a percentage within the interface's own loading step; without a progress object it does
// nothing.
void CSupraInterfaz::Progreso(int32_t iPorcentaje) const {
  if (g_pProgresoCarga) g_pProgresoCarga->SetPaso(kFaseMision, kPasoInterfaz, iPorcentaje);
}

// One SUBINTERFACES entry: ( MOCHILA [ .TOKEN name ] ) or ( CHUSMA [ ... ] ).
int32_t CSupraInterfaz::CreaEntrada(const CMsb* pEntrada, int32_t iDueno) {
  // Index 0 of an entry is its kind and index 1 its optional data. A null or empty entry leaves
  // szTipo empty, so it ends in the unknown-kind error, and the 1 returned makes Init release
  // everything.
  char szTipo[64] = {};
  if (const CMsb* p = pEntrada ? pEntrada->GetIndexed(0) : nullptr) p->GetString(szTipo, sizeof szTipo);
  const CMsb* pDatos = pEntrada ? pEntrada->GetIndexed(1) : nullptr;
  if (std::strcmp(szTipo, "MOCHILA") == 0) {
    char szToken[CColaOrdenesAliado::TAM_TOKEN + 1] = {};
    if (pDatos) pDatos->GetStringDef("TOKEN", szToken, sizeof szToken, "");
    auto pCola = std::make_unique<CColaOrdenesAliado>();
    pCola->Init(szToken);
    std::unique_ptr<SubInterfaz> p = CreaSubInterfaz(SUBINTERFAZ_MOCHILA, pDatos, iDueno);
    if (!p) return 1;
    // In console mode no terminal elements are created, here or for the groups.
    if (!m_bConsola) CreaElementosAliado(*p);
    // The queue lives on the heap, so this raw pointer stays valid when the unique_ptr moves into
    // m_Colas and when that vector grows. It is also the only link between the two: OrdenaAliados
    // later sorts m_Aliados alone, so equal indexes in both vectors need not belong together.
    p->SetAliado(pCola.get());
    m_Colas.push_back(std::move(pCola));
    m_Aliados.push_back(std::move(p));
    return 0;
  }
  if (std::strcmp(szTipo, "CHUSMA") == 0) {
    // There is a single crowd slot; a second CHUSMA entry would replace the first sub-interface.
    m_pChusma = CreaSubInterfaz(SUBINTERFAZ_CHUSMA, pDatos, iDueno);
    if (!m_pChusma) return 1;
    if (!m_bConsola) CreaElementosGrupo(*m_pChusma, ID_TABLA_CHUSMA, ELEM_MOCHILA_CHUSMA);
    return 0;
  }
  GLOG("ERR: Subinterfaz desconocido en SUBINTERFACES: %s\n", szTipo);
  return 1;
}

void CSupraInterfaz::CreaElementosAliado(const SubInterfaz& sub) {
  // The five fixed backpack elements come first, then those the sub-interface lists itself, all
  // under its owner number.
  for (const char* sz : kElementosMochila) m_Terminal.CreaElemento(sub.GetDueno(), ID_TABLA_MOCHILA, IdElementoDeToken(sz));
  if (const auto* m = dynamic_cast<const SubInterfazMochila*>(&sub))
    for (const int32_t iElemento : m->ElementosTerminal()) m_Terminal.CreaElemento(sub.GetDueno(), ID_TABLA_MOCHILA, iElemento);
}

// The multiple selection's and the crowd ally's button, then their items' (and the crowd ally's
// life bar).
void CSupraInterfaz::CreaElementosGrupo(const SubInterfaz& sub, int32_t iIdTabla, int32_t iBoton) {
  m_Terminal.CreaElemento(sub.GetDueno(), iIdTabla, iBoton);
  std::vector<int32_t> elementos;
  // Only the cast that matches fills the list; a sub-interface of neither class gets its button
  // alone.
  if (const auto* m = dynamic_cast<const SubInterfazMultiple*>(&sub)) elementos = m->ElementosTerminal();
  if (const auto* c = dynamic_cast<const SubInterfazChuma*>(&sub)) elementos = c->ElementosTerminal();
  for (const int32_t iElemento : elementos) m_Terminal.CreaElemento(sub.GetDueno(), iIdTabla, iElemento);
}

void CSupraInterfaz::ConmutaColas() {
  // Decided before the loop, because activating a queue changes what EstaActiva answers. With A
  // running and B idle but holding orders, the press activates both; once no queue with orders is
  // idle, the next press stops them all.
  const bool bArranca = std::any_of(m_Colas.begin(), m_Colas.end(),
                                    [](const auto& c) { return !c->GetCola().empty() && !c->EstaActiva(); });
  for (auto& c : m_Colas) {
    if (bArranca) c->ActivaCola();
    else c->DesactivaCola();
  }
}

void CSupraInterfaz::OrdenaAliados() {
  // The sort is stable, so allies that compare equal keep the order of their entries.
  std::stable_sort(m_Aliados.begin(), m_Aliados.end(),
                   [](const auto& a, const auto& b) { return VaAntesPorTecla(a->GetNombre(), b->GetNombre()); });
}

// CARASELECCIONADA, then the face button "CARA<name>" of each ally in key order.
void CSupraInterfaz::CreaElementosCaras() {
  m_Terminal.CreaElemento(0, ID_TABLA_PRINCIPAL, ELEM_CARASELECCIONADA);
  // Sorting has to wait until every entry is created. The order then stays in m_Aliados, so the
  // lookups, the console interface and the voice loading see the allies in key order too.
  OrdenaAliados();
  for (const auto& a : m_Aliados) {
    const std::string sCara = std::string("CARA") + a->GetNombre();
    m_Terminal.CreaElemento(0, ID_TABLA_PRINCIPAL, IdElementoDeToken(sCara.c_str()));
  }
}

void CSupraInterfaz::CreaTablaCaras() {
  // Filling with -1 first means row 0, and the whole table when there is no sequence manager, read
  // as having no sequence.
  for (auto& f : m_aaSecuenciasCara) f.fill(-1);
  const GestorGeneralSecuencias3D* g = g_pJuego ? g_pJuego->GetGestorSecuencias3D() : nullptr;
  if (!g) return;
  for (int32_t t = 1; t <= NUM_TIPOS_CARA; ++t)
    for (int32_t a = 0; a < NUM_ANIMACIONES_CARA; ++a) {
      // A face type without INQUIETO, for example, stores its BASE sequence in that column; if
      // BASE is missing too, the negative result stays.
      int32_t i = g->BuscaSecuencia(t, kAnimacionesCara[a]);
      if (i < 0) i = g->BuscaSecuencia(t, "BASE");
      m_aaSecuenciasCara[size_t(t)][size_t(a)] = i;
    }
}

int32_t CSupraInterfaz::GetSecuenciaCara(int32_t iTipoCara, int32_t iAnimacion) const {
  // Valid types are 0 to 9 and animations 0 to 2, so (10, 0) gives -1 instead of reading past the
  // table.
  if (iTipoCara < 0 || iTipoCara >= int32_t(m_aaSecuenciasCara.size()) || iAnimacion < 0 ||
      iAnimacion >= NUM_ANIMACIONES_CARA)
    return -1;
  return m_aaSecuenciasCara[size_t(iTipoCara)][size_t(iAnimacion)];
}

// The principal group follows the terminal; the faces, backpack and global groups their flags too.
void CSupraInterfaz::MuestraGrupos() {
  // Flag 0 gates the other groups: with the reset values {1, 0, 0, 0, 0} only the principal group
  // shows, and with flag 0 clear none does, whatever the rest hold.
  const bool bTerminal = m_abTerminal[0] != 0;
  m_Terminal.ActivaGrupo(GRUPO_PRINCIPAL, bTerminal);
  m_Terminal.ActivaGrupo(GRUPO_CARAS, bTerminal && m_abTerminal[1]);
  m_Terminal.ActivaGrupo(GRUPO_MOCHILA, bTerminal && m_abTerminal[2]);
  m_Terminal.ActivaGrupo(GRUPO_GLOBAL, bTerminal && m_abTerminal[3]);
}

int32_t CSupraInterfaz::Init(const CMsb* pNodo) {
  LiberaTodo();
  ReiniciaMiembros();
  Progreso(30);
  // Must be known before any entry is created, since CreaEntrada checks m_bConsola to decide
  // whether to add terminal elements.
  m_bConsola = Modo(g_ServiciosMision, &TServiciosMision::fnInterfazConsolas) ? 1 : 0;
  m_abTerminal[0] = m_bConsola ? 0 : 1;
  // The layout is loaded before the first CreaElemento call. Each failure from here on releases
  // everything and returns 1.
  if (m_Terminal.CargaLayout(this) != 0) {
    GLOG("ERR: No se ha podido cargar el terminal del interfaz\n");
    LiberaTodo();
    return 1;
  }
  const CMsb* pLista = pNodo ? pNodo->GetTagged("SUBINTERFACES") : nullptr;
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  for (int32_t i = 0; i < n; ++i) {
    // Owners start at i + 1 because 0 belongs to the principal table.
    if (CreaEntrada(pLista->GetIndexed(i), i + 1) != 0) {
      LiberaTodo();
      return 1;
    }
    // Entries share the span from 30 to 75: three of them report 45, 60 and 75. With n = 0 the
    // loop never runs, so there is no division by zero.
    Progreso(30 + 45 * (i + 1) / n);
  }
  CreaElementosCaras();
  m_pMultiple = CreaSubInterfaz(SUBINTERFAZ_MULTIPLE, pNodo, n + 1);
  if (!m_pMultiple) {
    GLOG("ERR: En CSupraInterfaz no se pudo crear el SubInterfazMultiple\n");
    LiberaTodo();
    return 1;
  }
  if (!m_bConsola) CreaElementosGrupo(*m_pMultiple, ID_TABLA_MULTIPLE, ELEM_MOCHILA);
  Progreso(85);
  // A fixed seed restarts the fidget generator on the same series at each Init.
  m_Aleatorio.SeedFromString("POR_EJEMPLO");
  const int32_t r = FinInit();
  Progreso(100);
  return r;
}

// The end of a build and of a load: the faces table, the terminal closed and its groups shown,
// the voice replies.
int32_t CSupraInterfaz::FinInit() {
  CreaTablaCaras();
  m_bInicializado = 1;
  if (m_bConsola) {
    // Needs m_Aliados complete and already sorted, which CreaElementosCaras has done by now.
    m_pConsolas = std::make_unique<CInterfazConsolas>(*this);
    m_pConsolas->Init(m_Aliados);
  }
  // Closes the terminal's construction, so every element must have been created before this call.
  m_Terminal.FinConstruccion();
  MuestraGrupos();
  std::vector<std::string> nombres;
  for (const auto& a : m_Aliados) nombres.emplace_back(a->GetNombre());
  m_SonidosESA.Carga(nombres);
  std::string sAliados;
  for (const auto& a : m_Aliados) sAliados += std::string(sAliados.empty() ? "" : " ") + a->GetNombre();
  GLOG("INF: Interfaz activo: %d subinterfaces de aliado (%s), terminal de %d entradas de DUENOS y %d tablas\n",
       int(m_Aliados.size()), sAliados.c_str(), m_Terminal.NumEntradasDuenos(), m_Terminal.NumTablasUsadas());
  return 0;
}

// Only the pad's buttons come here, in console mode.
bool CSupraInterfaz::EventoInput(const TEventoInput& e) {
  // The event is passed on but never claimed: the result is false either way.
  if (m_bInicializado && m_pConsolas && (e.iTipo == EVI_JOYDOWN || e.iTipo == EVI_JOYUP)) m_pConsolas->EvPad(e);
  return false;
}

void CSupraInterfaz::IrAMenu() {
  if (g_ServiciosInterfaz.fnIrAMenu) g_ServiciosInterfaz.fnIrAMenu();
}

// ---- lookups ----

IBicho* CSupraInterfaz::BichoDe(SubInterfaz* pSub) const {
  if (!pSub) return nullptr;
  if (IBicho* b = pSub->GetBicho()) return b;
  // The multiple selection and the crowd ally stand for no squad member by name, so without a unit
  // of their own they give null. An ally falls through to the roster unit of its face type.
  if (pSub == m_pMultiple.get() || pSub == m_pChusma.get()) return nullptr;
  return GetBichoComando(TipoCaraDeNombre(pSub->GetNombre()));
}

SubInterfaz* CSupraInterfaz::GetSubInterfazDeBicho(const IBicho* pBicho) const {
  // Without this check a null argument would match the first ally whose BichoDe is null.
  if (!pBicho) return nullptr;
  for (const auto& a : m_Aliados)
    if (BichoDe(a.get()) == pBicho) return a.get();
  return nullptr;
}

SubInterfaz* CSupraInterfaz::GetSubInterfazDeTipoCara(int32_t iTipoCara) const {
  for (const auto& a : m_Aliados) {
    // A face type of 0 means none was set, and the type then comes from the name.
    const int32_t t = a->GetTipoCara() ? a->GetTipoCara() : TipoCaraDeNombre(a->GetNombre());
    if (t == iTipoCara) return a.get();
  }
  return nullptr;
}

SubInterfaz* CSupraInterfaz::GetSubInterfazPorNombre(const char* szNombre) const {
  if (!szNombre) return nullptr;
  // The two fixed words are tested first, so they win over an ally with the same name. Comparisons
  // ignore case.
  if (m_pMultiple && IgualesSinCaso(szNombre, "MULTIPLE")) return m_pMultiple.get();
  if (m_pChusma && IgualesSinCaso(szNombre, "CHUSMA")) return m_pChusma.get();
  for (const auto& a : m_Aliados)
    if (IgualesSinCaso(a->GetNombre(), szNombre)) return a.get();
  // The crowd sub-interface is named by its record's token: a save with it current names it so.
  if (m_pChusma && IgualesSinCaso(szNombre, m_pChusma->GetNombre())) return m_pChusma.get();
  return nullptr;
}

bool CSupraInterfaz::ControlaBicho(const IBicho* pBicho) const {
  const auto fn = g_ServiciosInterfaz.fnControloAliado;
  // With no unit, or no service to ask, the answer is yes.
  return !pBicho || !fn || fn(pBicho->m_szToken);
}

void CSupraInterfaz::QuitaBicho(IBicho* pBicho) {
  // The unit leaves both the multiple selection and the highlight; m_pActual is not touched here.
  if (ISeleccionMultiple* m = Multiple(); m && m->Contiene(pBicho)) m->QuitaBicho(pBicho);
  if (m_refResaltado.Get() == pBicho) m_refResaltado.Suelta();
}

// ---- faces ----

// Message 212 to CARASELECCIONADA: the animation of the face (the undefined face for a dead
// ally), after it the still face again when asked.
void CSupraInterfaz::AnimaCara(int32_t iTipoCara, int32_t iAnimacion, bool bTrasQuieto) {
  TMensajeSecuencia3D m;
  m.iSecuencia = iTipoCara;
  // A missing sequence (-1) is sent as 0. The face type travels in iSecuencia and the sequence
  // itself in iValor.
  m.iValor = std::max(GetSecuenciaCara(iTipoCara, iAnimacion), 0);
  m.bFlag = iAnimacion == CARA_QUIETO;
  m.bReemplaza = 1;
  if (bTrasQuieto) {
    m.iValorSiguiente = std::max(GetSecuenciaCara(iTipoCara, CARA_QUIETO), 0);
    m.bFlagSiguiente = 1;
  }
  m_Terminal.EnviaAElemento(0, ELEM_CARASELECCIONADA, MENSAJE_ANIMACION_CARA, &m);
}

void CSupraInterfaz::ReiniciaInquieto() {
  // Gives 200 to 400 frames: a draw of 450 leaves 48 after the modulo, so 248.
  m_iCuentaInquieto = FRAMES_INQUIETO + m_Aleatorio.NextRandom() % (FRAMES_INQUIETO + 1);
}

// A living ally fidgets now and then; a dead one (or one whose bit 6 is set) shows the undefined
// face.
void CSupraInterfaz::RunInquieto() {
  if (m_iTipoActual != TIPO_ALIADO || !m_pActual) return;
  const IBicho* b = BichoDe(m_pActual);
  // A sub-interface with no unit counts as living, so its face still fidgets.
  const bool bVivo = !b || !(b->m_uFlagsBicho & FL_BICHO_MUERTO);
  const bool bBit6 = b && (b->m_uFlagsBicho & FL_BICHO_MURIENDO);
  const int32_t iTipo = m_pActual->GetTipoCara() ? m_pActual->GetTipoCara() : TipoCaraDeNombre(m_pActual->GetNombre());
  // While the bit is set on a living unit the undefined face is sent every frame and the count
  // restarts, so no fidget can come in between.
  if (bBit6 && bVivo) {
    AnimaCara(TIPO_CARA_INDEFINIDA, CARA_QUIETO, false);
    ReiniciaInquieto();
    return;
  }
  // The count starts at 0 after a reset, so the first call with an ally selected animates at once;
  // a count of 200 fires on the 200th call.
  if (--m_iCuentaInquieto > 0) return;
  if (bVivo)
    AnimaCara(iTipo, CARA_INQUIETO, true);
  else
    AnimaCara(TIPO_CARA_INDEFINIDA, CARA_QUIETO, false);
  ReiniciaInquieto();
}

// ---- per frame ----

void CSupraInterfaz::Run() {
  if (!m_bInicializado) return;
  // Console mode ends here: the keys, modes, queues and terminal below are not run.
  if (m_bConsola) {
    if (m_pConsolas) m_pConsolas->Run();
    return;
  }
  LeeTeclas();
  // The units' highlight word: bit 0x1 objects, 0x4 enemies (what is drawn only).
  if (g_pJuego) g_pJuego->SetResaltado((m_bFlashObjetos ? 0x1 : 0) | (m_bFlashEnemigos ? 0x4 : 0));
  // Holding the look key enters look mode from normal mode only, and letting go leaves it. A look
  // mode entered by its button sets m_bMirarPorBoton and survives the key being up.
  if (m_bVista && m_iModo == MODO_NORMAL) SetModo(MODO_MIRAR);
  if (!m_bVista && m_iModo == MODO_MIRAR && !m_bMirarPorBoton) SetModo(MODO_NORMAL);
  if (m_pActual && m_pUltimoClick) {
    m_pActual->SetCursorArmas(m_bArmas, m_bUltimoPorRaton, m_pUltimoClick.get());
    m_pActual->SetCursorVista(m_bVista, m_bUltimoPorRaton, m_pUltimoClick.get());
    m_pActual->SetCursorSensible(m_bSensible, m_bUltimoPorRaton, m_pUltimoClick.get());
  }
  m_bApagaChivato = 0;
  if (m_bCamara || m_bGiraInterior) AplicaGiroYArrastre();
  // Turn and drag are cleared each frame even when unused, so pointer movement made without a
  // camera command does not pile up and jump the view later.
  m_uGiro = 0;
  m_iArrastreX = m_iArrastreY = 0;
  if (m_iTipoActual == TIPO_MULTIPLE) ActualizaMultiple();
  RunInquieto();
  if (m_pActual) m_pActual->Run();
  for (auto& c : m_Colas) c->Run();
  // Gathered after the sub-interface and the queues have run, so the terminal shows this frame's
  // state.
  EstadoBotones();
  m_Terminal.Run();
}

// The buttons of table 0 (modes, faces, the selected face), then the current sub-interface's.
void CSupraInterfaz::EstadoBotones() {
  // The list is a member refilled each frame; its data pointer is only handed over once every
  // push_back is done, as growth would move it.
  m_Estados.clear();
  auto boton = [this](int32_t iElemento, bool bDisponible, bool bPulsado) {
    TEstadoElemento e;
    e.iTipo = iElemento;
    e.bDisponible = bDisponible;
    e.bResaltado = bPulsado;
    m_Estados.push_back(e);
  };
  boton(ELEM_CAMARA, true, m_iModo == MODO_CAMARA);
  boton(ELEM_MAPA, true, m_iModo == MODO_MAPA);
  boton(ELEM_OJO, true, m_iModo == MODO_MIRAR);
  boton(ELEM_CUADERNO, m_pCuaderno || m_iModo == MODO_CUADERNO, m_iModo == MODO_CUADERNO);
  // The notebook's map shows in the map mode.
  boton(ELEM_LIBRETA, m_iModo == MODO_MAPA, false);
  // Offered while any queue holds orders and drawn pressed while any queue is active.
  boton(ELEM_PLAYBATCHGLOBAL, std::any_of(m_Colas.begin(), m_Colas.end(), [](const auto& c) { return !c->GetCola().empty(); }),
        std::any_of(m_Colas.begin(), m_Colas.end(), [](const auto& c) { return c->EstaActiva(); }));
  for (const auto& a : m_Aliados) {
    const IBicho* b = BichoDe(a.get());
    TEstadoElemento e;
    e.iTipo = ElementoDeTipoCara(TipoCaraDeNombre(a->GetNombre()));
    e.bDisponible = 1;
    e.bResaltado = a.get() == m_pActual;
    // An ally with no unit shows as alive with a life value of 0.
    e.bVivo = !b || !(b->m_uFlagsBicho & FL_BICHO_MUERTO);
    e.iValor = b ? b->m_iVida : 0;
    m_Estados.push_back(e);
  }
  boton(ELEM_CARASELECCIONADA, m_iTipoActual == TIPO_ALIADO, false);
  m_Terminal.ActualizaTabla(0, m_Estados.data(), int32_t(m_Estados.size()));
  if (!m_pActual) return;
  int32_t n = 0;
  const TEstadoElemento* p = nullptr;
  // The current sub-interface supplies its own array; a null one is sent with a count of 0.
  m_pActual->GetEstadoBotones(n, p);
  m_Terminal.ActualizaTabla(m_pActual->GetDueno(), p, p ? n : 0);
}

// ---- voice replies ----

void CSupraInterfaz::TocaSonidoESA(IBicho* pBicho, int32_t iTipo) {
  auto* b = dynamic_cast<CBicho*>(pBicho);
  // Either bit of 0x24 (0x20 or 0x04) silences the unit. A null or non-CBicho argument fails the
  // cast and also returns.
  if (!b || (b->m_uFlagsChusma & 0x24)) return;
  // Wounded and death cries skip the line check altogether, and so are never marked cautious.
  const bool bPrecavido = iTipo != ESA_HERIDO && iTipo != ESA_MUERTO && b->AlgunAlemanConLinea();
  // Uses up one of the silences set by an earlier group reply, before looking at who is selected
  // now.
  if (m_iSilenciosESA > 0) {
    --m_iSilenciosESA;
    return;
  }
  if (m_pActual != m_pMultiple.get() || !m_pMultiple) {
    m_SonidosESA.Toca(b, iTipo, bPrecavido, false);
    return;
  }
  if (m_SonidosESA.Sonando()) return;
  CLista<IBicho*>* l = m_pMultiple->GetListaBichos();
  const int32_t n = l ? l->Num() : 0;
  // An empty selection has no speaker.
  if (n == 0) return;
  for (int32_t intento = 0; intento < n; ++intento) {
    // The counter outlives the call, so speakers take turns: with three units and the counter at
    // 4, unit 1 speaks and unit 2 is next. Scripted allies are passed over, and after n tries
    // nobody speaks.
    const int32_t i = m_iContadorVoz++ % n;
    auto* nodo = l->Primero();
    for (int32_t k = 0; k < i && nodo; ++k) nodo = l->Siguiente(nodo);
    IBicho* h = nodo ? nodo->m_Elemento : nullptr;
    if (!h || h->m_eTipoInfoEspecial == INFO_ESPECIAL_ALIADO_SCRIPT) continue;
    m_SonidosESA.Toca(h, iTipo, bPrecavido, true);
    // One unit answers for the group: with three selected, the next two requests are swallowed. A
    // selection reply sets no silences.
    m_iSilenciosESA = iTipo != ESA_SELECCION ? n - 1 : 0;
    return;
  }
}

void CSupraInterfaz::TocaSonidoSeleccion(IBicho* pBicho) {
  const auto* b = dynamic_cast<const CBicho*>(pBicho);
  // Only a squad member with an ally record speaks, and not when bit 0x20 of its state is set or
  // it is dead or dying.
  if (!b || !b->m_pInfoAliado || (b->m_pInfoAliado->m_uEstado & 0x20) ||
      (b->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)))
    return;
  TocaSonidoESA(pBicho, ESA_SELECCION);
}
