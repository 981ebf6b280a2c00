/*
 * Runs the inventory screen: the owner's grid, a partner's grid beside it, the portraits and the
 * mode buttons, under a window manager of its own. Abre builds the main grid and hooks in the
 * buttons, AbrePareja adds the second grid, and Vacia takes the screen apart again. Mouse events
 * go through the manager to the windows, which call back with a cell, and the mode number decides
 * what a click does there. A drag keeps its object and source grid in shared fields from Empieza
 * until a drop or a cancel. Drops move nothing themselves: they mark the object and give an order
 * to a sub-interface. Init must succeed before either grid can be opened.
 */
#include "Interfaz/InterfazInventario.h"

#include <cstring>
#include <new>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "Interfaz/ControlConsolaInventario.h"
#include "Interfaz/InterfazConsolas.h"
#include "Interfaz/InventarioVentanas.h"
#include "Interfaz/PanelesConsola.h"
#include "Interfaz/PosicionLibre.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Interfaz/SubInterfaz.h"
#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/TerminalInterfaz.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/CuadriculaInv.h"
#include "Juego/Unidades/InfoVehiculo.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Platform/Keys.h"

namespace {

// The buttons: word, looks, action id, x.
struct TBotonInv {
  const char* szNombre;
  const char* aszGraficos[3];
  // Ids run from 1 to NUM_BOTONES, since Init stores the button at index iId - 1 and GetBoton
  // checks the same range.
  int32_t iId;
  int32_t x;
};
constexpr TBotonInv kBotonesInv[InterfazInventario::NUM_BOTONES] = {
    {"INTERCAMBIAR", {"Intercambiar", "IntercambiarA", "IntercambiarI"}, InterfazInventario::BOTON_INTERCAMBIAR, 53},
    {"EXAMINAR", {"Examinar", "ExaminarA", "ExaminarI"}, InterfazInventario::BOTON_EXAMINAR, 98},
    {"SALIR", {"Salir", "SalirA", "SalirI"}, InterfazInventario::BOTON_SALIR, 8},
    {"USAR", {"Usar", "UsarA", "UsarI"}, InterfazInventario::BOTON_USAR, 143},
};
// Init preloads these codes; a sound that Suena is to play belongs here too, with exactly four
// letters for Codigo.
constexpr const char* kSonidosInv[] = {"BOTO", "MOCH", "ENGN", "DEEN", "SOLL"};
// The cursor graphics of the modes: examine over an object and over an empty cell, exchange, use
// over a usable object and elsewhere.
constexpr int32_t CUR_EXAMINA_OBJETO = 33, CUR_EXAMINA = 34, CUR_INTERCAMBIA = 38, CUR_USA_OBJETO = 39, CUR_USA = 40;
// The approach kinds of a drop on the ground: a craft by the shore, a diver's, a walker's.
constexpr int32_t APROX_EMBARCACION = 5, APROX_BUCEO = 0, APROX_ANDANDO = 4;
constexpr float kVolumenInv = 0.75f;

// Packs four letters into one number, the first in the high byte: "BOTO" gives 0x424F544F. It
// reads four characters without checking the length, so a shorter string must not be passed.
uint32_t Codigo(const char* s) {
  return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 | uint8_t(s[3]);
}

CSupraInterfaz* SupraInv() { return g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr; }

// Gives null without a world, without a token, or when the unit found is not a CBicho; Abre and
// AbrePareja turn that null into their error result 1.
CBicho* BichoDeToken(const char* sz) { return g_pMundo && sz ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, true)) : nullptr; }

// Fills the order's units in the sequence given, so the position carries the meaning: owner and
// object for a placement; receiver, giver and object for a hand-over. The list must not be longer
// than apBicho. c and r are the column and row of the target cell.
TOrdenUsuario OrdenObjeto(TVerbo eVerbo, std::initializer_list<CBicho*> unidades, int32_t c, int32_t r) {
  TOrdenUsuario o;
  o.eVerbo = eVerbo;
  int32_t i = 0;
  for (CBicho* p : unidades) o.u.InfoObjeto.apBicho[i++] = p;
  o.u.InfoObjeto.aiValores[0] = c, o.u.InfoObjeto.aiValores[1] = r;
  o.u.InfoObjeto.b = 0;
  return o;
}

}  // namespace

void InterfazInventario::Suena(const char* szCodigo) {
  if (s_fnSuena) s_fnSuena(szCodigo);
  if (g_pMundo) g_pMundo->m_GestorSonidosFisicos.Toca(Codigo(szCodigo), kVolumenInv, 0.0f, 0);
}

InterfazInventario::InterfazInventario(CResourceLibrary& recursos) : m_Recursos(recursos) {}

// The windows go with the screen; the interface and the application are not told (the mission is
// being left).
InterfazInventario::~InterfazInventario() {
  // Vacia unhooks the buttons from the tree and clears their flags, so the loop after it can free
  // them. After a failed Init nothing was opened, and the loop alone frees the buttons already
  // made.
  if (m_bInicializado) Vacia();
  for (int32_t i = 0; i < NUM_BOTONES; ++i)
    if (!m_abBotonEnArbol[i]) delete m_apBotones[i];
}

// Returns 0 on success and 1 on failure. A failure part way leaves m_bInicializado unset, so both
// Abre and AbrePareja refuse to work; buttons created by then stay in m_apBotones for the
// destructor.
int32_t InterfazInventario::Init() {
  m_pGestor.reset(new (std::nothrow) GestorVentanas());
  auto* pRaiz = new (std::nothrow) Ventana();
  if (!m_pGestor || !pRaiz) {
    delete pRaiz;
    return 1;
  }
  m_pGestor->Init();
  const TRect r{0, 0, 640, 480};
  pRaiz->Init(0, "INVENTARIO", &r);
  m_pGestor->SetRaiz(pRaiz);
  for (int32_t i = 0; i < NUM_BOTONES; ++i) {
    const TBotonInv& d = kBotonesInv[i];
    auto* b = new (std::nothrow) VentanaBotonInv();
    if (!b) return 1;
    b->Init(*this, d.szNombre, d.aszGraficos[0], d.aszGraficos[1], d.aszGraficos[2], d.iId);
    // Only the position is set here; width and height are read back from the button itself, which
    // is why its Init has to run first.
    b->SetRect(TRect{d.x, Y_BOTONES, b->GetRect().ancho, b->GetRect().alto});
    // Stored by id and not by table order, because GetBoton and Abre find a button through its id.
    // The buttons are not in the window tree yet; Abre puts them there.
    m_apBotones[d.iId - 1] = b;
  }
  if (g_ServiciosMision.fnInterfazConsolas && g_ServiciosMision.fnInterfazConsolas())
    m_pControlConsola = std::make_unique<CControlConsolaInventario>(*this);
  for (const char* s : kSonidosInv)
    if (g_pMundo && g_pMundo->m_GestorSonidosFisicos.Precarga(Codigo(s)) != 0) return 1;
  m_bInicializado = 1;
  return 0;
}

void InterfazInventario::CambiaTamPantalla(int32_t iAncho, int32_t iAlto) {
  if (Ventana* r = m_pGestor ? m_pGestor->GetRaiz() : nullptr) r->SetRect(TRect{0, 0, iAncho, iAlto});
}

VentanaBotonInv* InterfazInventario::GetBoton(int32_t iId) const {
  return iId >= 1 && iId <= NUM_BOTONES ? m_apBotones[iId - 1] : nullptr;
}

const CBicho* InterfazInventario::GetArrastrado() const { return m_pArrastrado; }

bool InterfazInventario::PartidaRed() const { return g_ServiciosMision.fnPartidaRed && g_ServiciosMision.fnPartidaRed(); }

// Without an interface root each unit counts as controlled, so the check in ClickEnCelda then
// blocks nothing.
bool InterfazInventario::Controla(const CBicho* pBicho) const {
  CSupraInterfaz* s = SupraInv();
  return !s || s->ControlaBicho(pBicho);
}

// ---- opening and closing ----

VentanaCuadriculaInv* InterfazInventario::CreaCuadricula(CBicho* pBicho, int32_t x, int32_t iCapa) {
  auto* v = new (std::nothrow) VentanaCuadriculaInv();
  Ventana* pRaiz = m_pGestor ? m_pGestor->GetRaiz() : nullptr;
  // The tests run in order and stop at the first failure. The grid is handed out only once it
  // hangs from the root; until then it belongs to this method, which deletes it on a failure.
  if (!v || !pRaiz || v->Init(*this, pBicho, x, Y_CUADRICULAS, iCapa) != 0 || !pRaiz->MeteHijo(v)) {
    delete v;
    return nullptr;
  }
  return v;
}

// Replaces the main grid and resets the mode, but does not touch a partner's grid or the
// portraits. bBotones asks for the exit and use buttons, bIntercambio for examine and exchange.
// Returns 1 when Init has not succeeded, the unit is not a CBicho or the grid cannot be made.
int32_t InterfazInventario::Abre(IBicho* pBicho, bool bIntercambio, bool bBotones) {
  auto* b = dynamic_cast<CBicho*>(pBicho);
  if (!m_bInicializado || !b) return 1;
  if (m_pPrincipal) QuitaVentana(m_pPrincipal);
  m_pPrincipal = CreaCuadricula(b, X_PRINCIPAL, CAPA_PRINCIPAL);
  if (!m_pPrincipal) return 1;
  Ventana* pRaiz = m_pGestor->GetRaiz();
  for (int32_t i = 0; i < NUM_BOTONES; ++i) {
    const int32_t iId = i + 1;
    const bool bQuiere = (bBotones && (iId == BOTON_SALIR || iId == BOTON_USAR)) ||
                         (bIntercambio && (iId == BOTON_EXAMINAR || iId == BOTON_INTERCAMBIAR));
    // Buttons are only added here: one shown by an earlier opening stays until Vacia unhooks it.
    // The flag keeps a button from being put into the tree twice.
    if (bQuiere && !m_abBotonEnArbol[i] && pRaiz->MeteHijo(m_apBotones[i])) m_abBotonEnArbol[i] = true;
  }
  // Whatever is not a person, such as a vehicle, shares the layout of an ally. The person layout
  // matters in Suelta, which then sends a dragged object back to its cell.
  m_iDisposicion = EsAliado(*b) || !EsPersona(*b) ? DISP_UNA_ALIADO : DISP_UNA_PERSONA;
  m_iModo = MODO_NINGUNO;
  m_iCursor = 0;
  if (m_pControlConsola) PrimerObjetoConsola();
  GLOG("INF: Inventario abierto sobre la cuadricula de %s\n", b->m_szToken);
  return 0;
}

int32_t InterfazInventario::Abre(const char* szToken, bool bIntercambio) {
  return Abre(BichoDeToken(szToken), bIntercambio, true);
}

// Needs a main grid already open. The former partner is closed first, so that its examined flag is
// cleared before the new partner gets one.
int32_t InterfazInventario::AbrePareja(IBicho* pBicho) {
  auto* b = dynamic_cast<CBicho*>(pBicho);
  if (!m_bInicializado || !b || !m_pPrincipal) return 1;
  CierraPareja();
  m_pPareja = CreaCuadricula(b, X_PAREJA, CAPA_PAREJA);
  if (!m_pPareja) return 1;
  // Set only once the grid exists; CierraPareja clears it from the same owner, so the two must
  // stay paired.
  b->m_uFlagsBicho |= FL_ESTAN_EXAMINANDOLO;
  m_iDisposicion = EsAliado(*b) || !EsPersona(*b) ? DISP_DOS_ALIADO : DISP_DOS_PERSONA;
  if (m_pControlConsola && !m_pSeleccionConsola) PrimerObjetoConsola();
  return 0;
}

int32_t InterfazInventario::AbrePareja(const char* szToken) { return AbrePareja(BichoDeToken(szToken)); }

// Takes the window out of its parent before deleting it, so the tree keeps no pointer to freed
// memory. A null window is accepted.
void InterfazInventario::QuitaVentana(Ventana* p) {
  if (!p) return;
  if (Ventana* padre = p->GetPadre()) padre->SacaHijo(p);
  delete p;
}

void InterfazInventario::CierraPareja() {
  if (!m_pPareja) return;
  // The owner is read from the grid, so this has to come before the grid is deleted.
  if (CBicho* b = m_pPareja->GetDueno()) b->m_uFlagsBicho &= ~FL_ESTAN_EXAMINANDOLO;
  // A drag that began in this grid ends with it, since its source window is about to go.
  if (m_pOrigen == m_pPareja) m_pOrigen = nullptr, m_pArrastrado = nullptr, m_iModo = MODO_NINGUNO;
  if (m_pCuadriculaConsola == m_pPareja) m_pCuadriculaConsola = m_pPrincipal, m_pSeleccionConsola = nullptr;
  QuitaVentana(m_pPareja);
  m_iDisposicion = m_iDisposicion == DISP_DOS_PERSONA ? DISP_UNA_PERSONA : DISP_UNA_ALIADO;
}

// Rebuilds the whole row of portraits, placed side by side ANCHO_RETRATO apart. A null array or n
// of 0 just empties the row. iIndiceSeleccionado is a command index and 0 means no highlight. If a
// portrait cannot be made or inserted, the row stops there and keeps those before it.
void InterfazInventario::CreaRetratos(IBicho* const* apBichos, int32_t n, int32_t iIndiceSeleccionado) {
  Ventana* pRaiz = m_pGestor ? m_pGestor->GetRaiz() : nullptr;
  if (!pRaiz) return;
  for (VentanaRetratoInv* r : m_Retratos) {
    pRaiz->SacaHijo(r);
    delete r;
  }
  m_Retratos.clear();
  m_pRetratoResaltado = nullptr;
  for (int32_t i = 0; apBichos && i < n; ++i) {
    auto* r = new (std::nothrow) VentanaRetratoInv();
    if (!r) break;
    r->Init(*this, apBichos[i], i * ANCHO_RETRATO);
    if (!pRaiz->MeteHijo(r)) {
      delete r;
      break;
    }
    m_Retratos.push_back(r);
    const auto* b = dynamic_cast<const CBicho*>(apBichos[i]);
    if (iIndiceSeleccionado && b && GetIndiceComandoPorNombre(b->m_szToken) == iIndiceSeleccionado) {
      r->SetResaltado(true);
      m_pRetratoResaltado = r;
    }
  }
  Suena("MOCH");
}

// The screen is emptied before the interface root and the application hear of it, so whatever they
// do next finds the mode and the drag already reset.
void InterfazInventario::Cierra() {
  Vacia();
  if (m_pControlConsola) m_pControlConsola->Reinicia();
  if (CSupraInterfaz* s = SupraInv()) s->InventarioCerrado();
  if (g_ServiciosInterfaz.fnVuelveAlJuego) g_ServiciosInterfaz.fnVuelveAlJuego();
  Suena("MOCH");
}

void InterfazInventario::Vacia() {
  DeseleccionaModo();
  // The capture is released while the source grid still exists; the lines below clear the pointer
  // and delete the windows.
  if (m_pArrastrado && m_pGestor && m_pOrigen) m_pGestor->LiberaCaptura(m_pOrigen);
  m_pArrastrado = nullptr;
  m_pOrigen = nullptr;
  QuitaVentana(m_pPrincipal);
  CierraPareja();
  Ventana* pRaiz = m_pGestor ? m_pGestor->GetRaiz() : nullptr;
  // Buttons are only unhooked, because the next Abre uses them again, while the portraits below
  // are deleted and made anew by CreaRetratos.
  for (int32_t i = 0; i < NUM_BOTONES; ++i)
    if (m_abBotonEnArbol[i] && pRaiz) pRaiz->SacaHijo(m_apBotones[i]), m_abBotonEnArbol[i] = false;
  for (VentanaRetratoInv* r : m_Retratos) {
    if (pRaiz) pRaiz->SacaHijo(r);
    delete r;
  }
  m_Retratos.clear();
  m_pRetratoResaltado = nullptr;
  m_pCuadriculaConsola = nullptr;
  m_pSeleccionConsola = nullptr;
  m_iModo = MODO_NINGUNO;
  m_iDisposicion = DISP_NINGUNA;
  m_iCursor = 0;
}

// ---- modes ----

void InterfazInventario::DeseleccionaModo() {
  if (m_pBotonModo) m_pBotonModo->SetSeleccionado(false);
  m_pBotonModo = nullptr;
}

// Sets just the two numbers. The pressed look of a mode button is separate, so a caller that
// leaves a button's mode calls DeseleccionaModo as well.
void InterfazInventario::SetModo(int32_t iModo, int32_t iCursor) {
  m_iModo = iModo;
  m_iCursor = iCursor;
}

void InterfazInventario::AccionBoton(int32_t iId) {
  VentanaBotonInv* b = GetBoton(iId);
  if (iId != BOTON_SALIR) Suena("BOTO");
  // A second press on the active mode's button switches the mode off. The test of b matters
  // because, with no mode active, m_pBotonModo is null and would equal an unknown button.
  if (b && b == m_pBotonModo) {
    DeseleccionaModo();
    SetModo(MODO_NINGUNO, 0);
    return;
  }
  if (iId == BOTON_SALIR) {
    // Leaving is refused during a drag, as with Escape in Evento; the drag has to be dropped or
    // cancelled first.
    if (m_iModo != MODO_ARRASTRANDO) Cierra();
    return;
  }
  DeseleccionaModo();
  switch (iId) {
    case BOTON_INTERCAMBIAR:
      // Exchange starts by dropping the present partner and its highlight; the click on a portrait
      // that follows, in RetratoElegido, opens the new one.
      SetModo(MODO_INTERCAMBIAR, CUR_INTERCAMBIA);
      CierraPareja();
      if (m_pRetratoResaltado) m_pRetratoResaltado->SetResaltado(false), m_pRetratoResaltado = nullptr;
      break;
    case BOTON_EXAMINAR: SetModo(MODO_EXAMINAR, CUR_EXAMINA); break;
    case BOTON_USAR: SetModo(MODO_USAR, CUR_USA); break;
    default: return;
  }
  m_pBotonModo = b;
  if (b) b->SetSeleccionado(true);
}

void InterfazInventario::Cancela() {
  Suena("BOTO");
  DeseleccionaModo();
  // A drag cancelled leaves the object where it lies.
  if (m_iModo == MODO_ARRASTRANDO && m_pGestor && m_pOrigen) m_pGestor->LiberaCaptura(m_pOrigen);
  if (m_iModo == MODO_ARRASTRANDO) m_pArrastrado = nullptr, m_pOrigen = nullptr;
  SetModo(MODO_NINGUNO, 0);
}

void InterfazInventario::RetratoElegido(IBicho* pBicho) {
  // A portrait counts only in exchange mode, and the main grid's owner cannot become his own
  // partner.
  if (m_iModo != MODO_INTERCAMBIAR || !m_pPrincipal || pBicho == m_pPrincipal->GetDueno()) return;
  CierraPareja();
  DeseleccionaModo();
  SetModo(MODO_NINGUNO, 0);
  for (VentanaRetratoInv* r : m_Retratos) {
    r->SetResaltado(r->GetBicho() == pBicho);
    if (r->GetBicho() == pBicho) m_pRetratoResaltado = r;
  }
  if (AbrePareja(pBicho) != 0) GLOG("ERR: EN InterfazInventario no se pudo crear una VentanaCuadriculaInv\n");
}

// ---- the grids ----

VentanaCuadriculaInv* InterfazInventario::Otra(const VentanaCuadriculaInv* v) const {
  return v == m_pPrincipal ? m_pPareja : m_pPrincipal;
}

// A first-aid kit or food is usable only while the main grid's owner is below his initial life; at
// full life the use cursor stays plain and a click gives no order.
bool InterfazInventario::Usable(const CBicho* pObjeto) const {
  const CBicho* pDueno = m_pPrincipal ? m_pPrincipal->GetDueno() : nullptr;
  return pObjeto && pDueno && (pObjeto->m_eTipoInfoEspecial == TIPO_BOTIQUIN || pObjeto->m_eTipoInfoEspecial == TIPO_COMIDA) &&
         pDueno->m_iVida < pDueno->m_iVidaInicial;
}

// A receiver needs both a grid and a container, and a crate is never handed over. Moves inside one
// grid skip this test, since Previsualiza and SueltaEn check for the source grid first.
bool InterfazInventario::Acepta(const CBicho* pReceptor, const CBicho* pObjeto) {
  return pReceptor && pObjeto && pReceptor->m_pCuadricula && pReceptor->m_pContenedor &&
         pObjeto->m_eTipoInfoEspecial != INFO_ESPECIAL_CAJA;
}

// Adding half a cell rounds to the nearest one. Because of the truncation, a picture one whole
// cell left of the grid still gives (-TAM_CELDA + TAM_CELDA / 2) / TAM_CELDA = 0, thus column 0. c
// and r are written even when the result is false.
bool InterfazInventario::CeldaDeSoltar(const VentanaCuadriculaInv& v, int32_t x, int32_t y, int32_t& c, int32_t& r) {
  // The nearest cell to the top-left pixel: the division truncates toward zero.
  c = (x - v.OrigenX() + TAM_CELDA / 2) / TAM_CELDA;
  r = (y - v.OrigenY() + TAM_CELDA / 2) / TAM_CELDA;
  const CCuadriculaInv* q = v.GetCuadricula();
  return q && c >= 0 && c < q->GetAncho() && r >= 0 && r < q->GetAlto();
}

// False means there is no outline to draw, and bValida is then left unwritten. True means the
// object lies inside the grid, with bValida telling whether the cell is free.
bool InterfazInventario::Previsualiza(const VentanaCuadriculaInv& v, int32_t& c, int32_t& r, bool& bValida) const {
  const CCuadriculaInv* q = v.GetCuadricula();
  const TInfoCuadricula* h = m_pArrastrado ? m_pArrastrado->m_pInfoCuadricula : nullptr;
  if (!q || !h || !CeldaDeSoltar(v, m_iArrastreX, m_iArrastreY, c, r)) return false;
  // The whole object must lie inside: one 2 cells wide at column 4 of a 5-wide grid would need 4 +
  // 2 = 6 columns and gets no outline.
  if (c + h->iAncho > q->GetAncho() || r + h->iAlto > q->GetAlto()) return false;
  const TInfoObjeto* pBloqueo = nullptr;
  const bool bAcepta = &v == m_pOrigen || Acepta(v.GetDueno(), m_pArrastrado);
  // Any object in the way makes the cell invalid here, although SueltaEn may still accept the drop
  // and pick that object up.
  bValida = bAcepta && q->CabeEn(m_pArrastrado, c, r, false, pBloqueo) && !pBloqueo;
  return true;
}

void InterfazInventario::SobreCelda(VentanaCuadriculaInv& v, int32_t c, int32_t r) {
  const CCuadriculaInv* q = v.GetCuadricula();
  const TInfoObjeto* e = q ? q->ObjetoEn(c, r) : nullptr;
  switch (m_iModo) {
    case MODO_EXAMINAR: m_iCursor = e ? CUR_EXAMINA_OBJETO : CUR_EXAMINA; break;
    case MODO_INTERCAMBIAR: m_iCursor = CUR_INTERCAMBIA; break;
    case MODO_USAR: {
      const CCuadriculaInv* p = m_pPrincipal ? m_pPrincipal->GetCuadricula() : nullptr;
      const TInfoObjeto* u = p ? p->ObjetoEn(c, r) : nullptr;
      m_iCursor = u && Usable(u->pObjeto) ? CUR_USA_OBJETO : CUR_USA;
      break;
    }
    case MODO_ARRASTRANDO:
      // The picture's top-left corner, not the pointer, is what CeldaDeSoltar later turns into a
      // cell; taking half the size off keeps the picture centred on the pointer.
      m_iArrastreX = m_iRatonX - m_iMitadX;
      m_iArrastreY = m_iRatonY - m_iMitadY;
      break;
    default: break;
  }
}

void InterfazInventario::Empieza(VentanaCuadriculaInv& v, const TInfoObjeto& e) {
  const TInfoCuadricula* h = e.pObjeto->m_pInfoCuadricula;
  m_pArrastrado = e.pObjeto;
  m_pOrigen = &v;
  // Multiplying before halving keeps the half cell of odd sizes: 3 cells give one and a half
  // cells. An object without grid data counts as 1 by 1.
  m_iMitadX = (h ? h->iAncho : 1) * TAM_CELDA / 2;
  m_iMitadY = (h ? h->iAlto : 1) * TAM_CELDA / 2;
  m_iArrastreX = m_iRatonX - m_iMitadX;
  m_iArrastreY = m_iRatonY - m_iMitadY;
  SetModo(MODO_ARRASTRANDO, 0);
  // The source grid captures the mouse so that it keeps getting events when the pointer leaves it.
  // Each way out of the drag must release it, as Suelta, SueltaEn, Cancela and Vacia do.
  if (m_pGestor) m_pGestor->Captura(&v);
}

void InterfazInventario::ClickEnCelda(VentanaCuadriculaInv& v, int32_t c, int32_t r) {
  const CCuadriculaInv* q = v.GetCuadricula();
  const TInfoObjeto* e = q ? q->ObjetoEn(c, r) : nullptr;
  CBicho* pObjeto = e ? e->pObjeto : nullptr;
  switch (m_iModo) {
    case MODO_NINGUNO:
      if (m_iDisposicion == DISP_DOS_ALIADO && !Controla(v.GetDueno())) return;
      // SueltaEn and AlSuelo mark an object when they give its order; a marked one cannot be
      // picked up, which prevents a second order for it.
      if (!pObjeto || pObjeto->EstaMarcadoEnContenedor()) return;
      pObjeto->MuestraObjetoEspecial(false);
      Empieza(v, *e);
      Suena("ENGN");
      return;
    case MODO_EXAMINAR:
      if (!pObjeto)
        Suena("DEEN");
      else if (!pObjeto->MuestraJpg())
        pObjeto->MuestraObjetoEspecial(true);
      // Examining lasts for one click, whether or not it hit an object.
      DeseleccionaModo();
      SetModo(MODO_NINGUNO, 0);
      return;
    case MODO_USAR: {
      const CCuadriculaInv* p = m_pPrincipal ? m_pPrincipal->GetCuadricula() : nullptr;
      const TInfoObjeto* u = p ? p->ObjetoEn(c, r) : nullptr;
      if (u && Usable(u->pObjeto)) {
        TOrdenUsuario o;
        // First-aid kits and food have different verbs. Usable admits just these two kinds, so
        // whatever is not a kit here is food.
        o.eVerbo = u->pObjeto->m_eTipoInfoEspecial == TIPO_BOTIQUIN ? V_CURATE_DESDE_INVENTARIO : V_COME_DESDE_INVENTARIO;
        o.u.pBicho = u->pObjeto;
        DaOrden(o, m_pPrincipal->GetDueno());
      }
      DeseleccionaModo();
      SetModo(MODO_NINGUNO, 0);
      return;
    }
    case MODO_ARRASTRANDO: Suelta(); return;
    default: return;
  }
}

// ---- orders and drops ----

void InterfazInventario::DaOrden(const TOrdenUsuario& o, const CBicho* pDueno) {
  CSupraInterfaz* s = SupraInv();
  if (!s) return;
  SubInterfaz* sub = s->GetSubInterfazDeBicho(pDueno);
  if (!sub) {
    const VentanaCuadriculaInv* v = m_pPrincipal && m_pPrincipal->GetDueno() == pDueno ? m_pPareja : m_pPrincipal;
    sub = v ? s->GetSubInterfazDeBicho(v->GetDueno()) : nullptr;
  }
  if (sub) sub->DaOrden(o, 0);
}

bool InterfazInventario::AlSuelo(CBicho* pDueno, CBicho* pObjeto) {
  if (!pDueno || !pObjeto) return false;
  // The special data may be read as vehicle data only when the type says so; otherwise the pointer
  // stays null and the kind depends on the owner.
  const auto* pVehiculo = static_cast<const TInfoVehiculo*>(
      pObjeto->m_eTipoInfoEspecial == INFO_ESPECIAL_VEHICULO ? pObjeto->m_pInfoEspecial : nullptr);
  const int32_t iTipo = pVehiculo && pVehiculo->EsCogible() ? APROX_EMBARCACION
                        : pDueno->m_eEstadoFisico == FST_BUCEANDO ? APROX_BUCEO
                                                                   : APROX_ANDANDO;
  TVector3 v{};
  CSector* pSector = nullptr;
  // Both tests come before the mark and the order, so a drop with no room on the ground changes
  // nothing and the object remains in its container.
  if (!BuscaPosJuntoABicho(pDueno, pObjeto, &v, &pSector, iTipo) ||
      !PosicionLibreJuntoABicho(pDueno, pObjeto, v, pSector, pDueno->m_aAngulo, iTipo)) {
    Suena("DEEN");
    return false;
  }
  pObjeto->MarcaEnContenedor(true);
  TOrdenUsuario o;
  o.eVerbo = V_SUELTA_BICHO_DESDE_INVENTARIO;
  o.u.apBicho[0] = pDueno, o.u.apBicho[1] = pObjeto;
  DaOrden(o, pDueno);
  Suena("SOLL");
  return true;
}

// Puts the dragged or carried object at a cell of a grid: a place in its own grid, a hand-over
// to the other one. False (and "DEEN") when it does not fit or the receiver refuses it.
bool InterfazInventario::SueltaEn(VentanaCuadriculaInv& destino, int32_t c, int32_t r, bool bConsola) {
  CCuadriculaInv* q = destino.GetCuadricula();
  const bool bPropia = &destino == m_pOrigen;
  const TInfoObjeto* pBloqueo = nullptr;
  // CabeEn can succeed and still report an object in the way. That object would have to be picked
  // up next, which is not allowed in network games or with the pad, so there the drop is refused.
  const bool bCabe = q && (bPropia || Acepta(destino.GetDueno(), m_pArrastrado)) &&
                     q->CabeEn(m_pArrastrado, c, r, false, pBloqueo) &&
                     !(pBloqueo && (PartidaRed() || bConsola));
  if (!bCabe) {
    Suena("DEEN");
    return false;
  }
  // The units are copied to locals because the drag fields are cleared below while the orders and
  // the swap still need them.
  CBicho* pDesplazado = pBloqueo ? pBloqueo->pObjeto : nullptr;
  CBicho* pObjeto = m_pArrastrado;
  CBicho* pDueno = m_pOrigen->GetDueno();
  // Marked before the order goes out, so that the object cannot be picked up again while its move
  // is pending.
  pObjeto->MarcaEnContenedor(true);
  if (bPropia)
    DaOrden(OrdenObjeto(V_COLOCA_OBJETO, {pDueno, pObjeto}, c, r), pDueno);
  else
    DaOrden(OrdenObjeto(V_PASA_OBJETO, {destino.GetDueno(), pDueno, pObjeto}, c, r), pDueno);
  if (m_pGestor) m_pGestor->LiberaCaptura(m_pOrigen);
  m_pArrastrado = nullptr;
  m_pOrigen = nullptr;
  SetModo(MODO_NINGUNO, 0);
  // The object in the way is picked up in its turn, in the grid it lies in.
  if (pDesplazado && !bConsola) {
    // The entry is looked up afresh, as the order just given may have changed the grid. This must
    // follow the release and the reset above: Empieza takes the capture and sets the drag mode
    // again, which they would undo.
    const TInfoObjeto* e = q->Entrada(pDesplazado);
    if (e) Empieza(destino, *e);
  }
  Suena("DEEN");
  return true;
}

void InterfazInventario::Suelta() {
  if (!m_pArrastrado || !m_pOrigen) return;
  // A person who is no ally gives nothing up: the object goes back to its cell.
  if (m_iDisposicion == DISP_UNA_PERSONA) {
    if (m_pGestor) m_pGestor->LiberaCaptura(m_pOrigen);
    m_pArrastrado = nullptr, m_pOrigen = nullptr;
    SetModo(MODO_NINGUNO, 0);
    Suena("DEEN");
    return;
  }
  int32_t c = 0, r = 0;
  VentanaCuadriculaInv* destino = nullptr;
  // The source grid is tried first, then the other. If the picture's corner lies over neither, the
  // object goes to the ground.
  if (CeldaDeSoltar(*m_pOrigen, m_iArrastreX, m_iArrastreY, c, r))
    destino = m_pOrigen;
  else if (VentanaCuadriculaInv* o = Otra(m_pOrigen); o && CeldaDeSoltar(*o, m_iArrastreX, m_iArrastreY, c, r))
    destino = o;
  if (destino) {
    SueltaEn(*destino, c, r, false);
    return;
  }
  // Copied before the drag is cleared, as AlSuelo needs both units. The drag ends even if AlSuelo
  // then finds no room.
  CBicho* pObjeto = m_pArrastrado;
  CBicho* pDueno = m_pOrigen->GetDueno();
  if (m_pGestor) m_pGestor->LiberaCaptura(m_pOrigen);
  m_pArrastrado = nullptr, m_pOrigen = nullptr;
  SetModo(MODO_NINGUNO, 0);
  AlSuelo(pDueno, pObjeto);
}

// ---- input, drawing, the frame ----

void InterfazInventario::Evento(const TEventoInput& e) {
  if (!m_pGestor) return;
  if (e.iTipo & EVI_BIT_RATON) {
    // The pointer is stored before the windows get the event, because SobreCelda and Empieza work
    // out the picture's position from these fields.
    m_iRatonX = e.a, m_iRatonY = e.b;
    m_pGestor->EventoRaton(0, e);
    return;
  }
  if (e.iTipo == EVI_JOYDOWN || e.iTipo == EVI_JOYUP) {
    // The interface root first: its partners' panel takes the arrows while shown, and the screen's
    // close must not reach the ally's mode that follows it.
    CSupraInterfaz* s = SupraInv();
    const CInterfazConsolas* c = s ? s->GetConsolas() : nullptr;
    // Read before the event is passed on: the release of the button that showed the panel also
    // hides it, and asking afterwards would let that same release reach the screen's own pad
    // handler.
    const bool bParejas = c && c->PanelParejasVisible();
    if (s) s->EventoInput(e);
    if (m_pControlConsola && !bParejas) m_pControlConsola->EvPad(e);
    return;
  }
  if (e.iTipo != EVI_KEYDOWN && e.iTipo != EVI_KEYUP && e.iTipo != EVI_CHAR) return m_pGestor->Notifica(0, e);
  // The windows get keyboard events first; a key they consume does not close the screen or change
  // the video mode.
  if (m_pGestor->EventoTeclado(0, e) || e.iTipo != EVI_KEYDOWN) return;
  if (e.a == platform::vk::ESCAPE) {
    if (m_iModo != MODO_ARRASTRANDO) Cierra();
    return;
  }
  // F1 to F4 pressed once: the preferred video mode 0 to 3.
  static constexpr int32_t kModos[4][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
  const int32_t k = e.a - platform::vk::F1;
  // F3, for example, gives k = 2 and asks for 1024 by 768. The range test keeps other keys from
  // indexing outside the table.
  if (k >= 0 && k < 4 && (e.b & 0xFF) == 1 && g_ServiciosInterfaz.fnCambiaModoVideo)
    g_ServiciosInterfaz.fnCambiaModoVideo(kModos[k][0], kModos[k][1]);
}

void InterfazInventario::Run() {
  if (m_pGestor) m_pGestor->Run();
  if (m_pControlConsola) m_pControlConsola->Run();
}

void InterfazInventario::Draw(GEContextoGrafico& ctx) {
  // Drawn from back to front: the game, the windows, the object in hand, then the faces panel.
  // Changing the order would hide the object or the panel behind the grids.
  if (g_pJuego) g_pJuego->Draw(ctx);
  if (m_pGestor) m_pGestor->Draw(ctx);
  const GEGrafico* g = nullptr;
  int32_t x = 0, y = 0;
  if (m_iModo == MODO_ARRASTRANDO && m_pArrastrado) {
    g = GraficoObjeto(*m_pArrastrado, *this);
    x = m_iArrastreX, y = m_iArrastreY;
  } else if (m_iModo == MODO_LLEVANDO && m_pArrastrado && m_pCuadriculaConsola) {
    g = GraficoObjeto(*m_pArrastrado, *this);
    // An object carried with the pad has no pointer to follow, so it is drawn at the pad's current
    // cell: column 2 puts it two cells right of the grid's origin.
    x = m_pCuadriculaConsola->OrigenX() + m_iColumnaConsola * TAM_CELDA;
    y = m_pCuadriculaConsola->OrigenY() + m_iFilaConsola * TAM_CELDA;
  }
  if (g) ctx.DibujaGrafico(x + g->m_iHotX, y + g->m_iHotY, g, 0, nullptr, 1, 32, nullptr, 0);
  // The partners' faces of the pad stand over the screen (empty, the panel draws nothing).
  CSupraInterfaz* s = m_pControlConsola ? SupraInv() : nullptr;
  if (PanelCarasConsola* p = s ? s->GetTerminal().GetPanelCaras() : nullptr) p->Dibuja(ctx);
}
