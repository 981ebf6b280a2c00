/*
 * Builds interface controls from data records and ties them to their windows, their layout and an
 * optional listener control. CreaControlTerminal picks a maker by type word; the derived Init
 * methods here run the base Init to read the record, then create a window and pass it to Adopta,
 * and a failure at either stage closes the control. Later, Actualiza copies state into the window
 * and sets availability. Changes of the available and active flags are reported to the listener,
 * while ActualizaVisibilidad turns them into attaching or detaching the window. Presses go to the
 * layout first and then to the listener.
 */
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"

#include <cstring>
#include <new>

#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/Ventanas/LayoutInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminalCara.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminalMapa.h"
#include "Juego/GestorVentanas/Ventanas/Ventanas_local.h"

using namespace ventanas;

namespace {
constexpr int32_t kLongTexto = 256;
constexpr const char* kSinVentana = "ERR: ControlTerminal: Ventana nula!\n";

// One buffer serves all controls, so a returned tooltip lasts only until the next one is built;
// copy it to keep it.
char s_szTooltip[ControlTerminal::TAM_TOOLTIP];

// Appends as much of the text as the buffer holds.
void Anade(char* szBuffer, size_t uTam, const char* szTexto) {
  const size_t n = std::strlen(szBuffer);
  if (!szTexto || n + 1 >= uTam) return;
  // strncat writes its terminator beyond the count, hence the extra 1: a buffer of 256 already
  // holding 250 characters takes 5 more.
  std::strncat(szBuffer, szTexto, uTam - 1 - n);
}

// The first four characters packed big-endian (zeros past the end of a shorter text).
int32_t Empaqueta(const char* sz) {
  // Short texts are padded on the right: "AB" gives 0x41420000.
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    // The cast to uint8_t stops a character above 0x7F from sign-extending into the bytes already
    // packed. The pointer stays on the terminator once it gets there.
    const uint8_t c = *sz ? uint8_t(*sz++) : 0;
    v = (v << 8) | c;
  }
  return int32_t(v);
}
}  // namespace

// --- the base ------------------------------------------------------------------------------

ControlTerminal::~ControlTerminal() { ControlTerminal::Cierra(); }

// Can run several times on one control: Init begins with it, failures call it and the destructor
// repeats it. m_pOyente is not cleared here, so QuitaMiembro may be called for a control that was
// already removed.
void ControlTerminal::Cierra() {
  if (m_pOyente) m_pOyente->QuitaMiembro(this);
  if (VentanaControlTerminal* v = m_pVentana) {
    // The links are cut on both sides, and the parent lets go of the window, before the delete, so
    // nothing here still points at it while it is destroyed.
    m_pVentana = nullptr;
    if (Ventana* p = v->GetPadre()) p->SacaHijo(v);
    v->m_pDueno = nullptr;
    delete v;
  }
  m_bIniciado = 0;
}

void ControlTerminal::VentanaDestruida(const VentanaControlTerminal* pVentana) {
  // The comparison keeps a notice about some earlier window from clearing the current one.
  if (m_pVentana == pVentana) m_pVentana = nullptr;
}

// Takes ownership even when the window's own Init failed, so that Cierra can delete it. A null
// window, from a failed allocation, ends in the same error path.
int32_t ControlTerminal::Adopta(VentanaControlTerminal* pVentana, int32_t iResultado) {
  m_pVentana = pVentana;
  if (!pVentana || iResultado != 0) {
    Cierra();
    return 1;
  }
  return 0;
}

int32_t ControlTerminal::Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* n, ControlTerminal* pOyente) {
  // Must come before m_pOyente is replaced, so that the previous listener is the one told of the
  // removal.
  Cierra();
  m_nDueno = iDueno;
  m_nTipo = 0;
  m_pVentana = nullptr;
  m_nGrupo = 0;
  m_bDisponible = m_bActivo = 0;
  m_nJVKey = SIN_JVKEY;
  m_nTextoAyuda = -1;
  m_pOyente = pOyente;
  m_pLayout = pLayout;
  char sz[kLongTexto];
  if (!LeeTextoRequerido(n, "ELEM", sz, kLongTexto, "Desconocido", "ERR: No he encontrado el tipo del elemento\n")) {
    Cierra();
    return 1;
  }
  m_nTipo = IdElementoDeToken(sz);
  // Type 0 means the word was not recognised, and the control is refused.
  if (m_nTipo == 0) {
    Cierra();
    return 1;
  }
  n->GetStringDef("GRUPO", sz, kLongTexto, "");
  m_nGrupo = IdGrupoDeToken(sz);
  const bool bDisponible = n->GetBoolDef("EMPIEZADISPONIBLE", false);
  n->GetStringDef("HTIP", sz, kLongTexto, "");
  // The help text id is the word's first four characters packed into a number. Without a word it
  // stays -1, which Tooltip takes as "no tooltip".
  if (sz[0]) m_nTextoAyuda = Empaqueta(sz);
  n->GetStringDef("JVKEY", sz, kLongTexto, "");
  if (sz[0] && g_ServiciosVentanas.fnBuscaJVKey) m_nJVKey = g_ServiciosVentanas.fnBuscaJVKey(sz, "ControlTerminal");
  // The flag was cleared above, so the listener hears of this only when the record starts out
  // available. In the derived classes the window does not exist yet at this point.
  SetDisponible(bDisponible);
  m_bIniciado = 1;
  return 0;
}

// A LAYOUT entry names a layout to use in place of the record. The record itself is the fallback
// when the entry, the layout object or the named layout is absent, so only a null record gives
// null.
const CMsb* ControlTerminal::GetLayout(const CMsb* n) const {
  if (!n) return nullptr;
  const CMsb* p = n->GetTagged("LAYOUT");
  if (!p || !m_pLayout) return n;
  char sz[kLongTexto];
  p->GetString(sz, kLongTexto);
  const CMsb* e = m_pLayout->GetLayout(sz);
  return e ? e : n;
}

const TDefinicionBoton* ControlTerminal::GetBmps(const CMsb* n) const {
  const CMsb* p = n ? n->GetTagged("BMPS") : nullptr;
  if (!p || !m_pLayout) return nullptr;
  char sz[kLongTexto];
  p->GetString(sz, kLongTexto);
  return m_pLayout->BuscaBoton(sz);
}

// The flag is stored before the listener is told, so the listener reads the new value. Repeating
// the same value sends nothing, and the window is not touched here.
void ControlTerminal::SetActivo(bool bActivo) {
  const bool bCambio = bActivo != bool(m_bActivo);
  m_bActivo = bActivo;
  if (bCambio && m_pOyente) m_pOyente->MiembroActivoCambia(this);
}

void ControlTerminal::SetDisponible(bool bDisponible) {
  const bool bCambio = bDisponible != bool(m_bDisponible);
  m_bDisponible = bDisponible;
  if (bCambio && m_pOyente) m_pOyente->MiembroDisponibleCambia(this);
}

void ControlTerminal::ActualizaVisibilidad() {
  // The listener is asked only when both flags are set, and it can still keep the window hidden.
  if (m_bDisponible && m_bActivo && (!m_pOyente || m_pOyente->PuedeMostrarMiembro(this)))
    Muestra();
  else
    Oculta();
}

void ControlTerminal::Muestra() {
  // A window that already has a parent is on show, and inserting it again would give it a second
  // place in the tree.
  if (!m_pVentana || m_pVentana->GetPadre()) return;
  Ventana* pRaiz = g_ServiciosVentanas.fnRaizJuego ? g_ServiciosVentanas.fnRaizJuego() : nullptr;
  if (pRaiz) pRaiz->MeteHijo(m_pVentana);
}

// Only detaches the window: the control still owns it and Muestra can attach it again.
void ControlTerminal::Oculta() {
  if (m_pVentana && m_pVentana->GetPadre()) m_pVentana->GetPadre()->SacaHijo(m_pVentana);
}

// Logs when there is no window but still returns null, so callers must check the result.
VentanaControlTerminal* ControlTerminal::GetVentana() const {
  if (!m_pVentana) GLOG("%s", kSinVentana);
  return m_pVentana;
}

void ControlTerminal::GetPos(int32_t out[2]) {
  if (!m_pVentana) {
    GLOG("%s", kSinVentana);
    // Without a window the position reads as (-1, -1).
    out[0] = out[1] = -1;
    return;
  }
  m_pVentana->GetPos(out);
}

void ControlTerminal::SetPos(const int32_t p[2]) {
  if (!m_pVentana) {
    GLOG("%s", kSinVentana);
    return;
  }
  m_pVentana->SetPos(p);
}

// Unlike SetPos, a control without a window is skipped silently here.
void ControlTerminal::SumaDesplazamiento(const int32_t d[2]) {
  if (m_pVentana) m_pVentana->SumaDesplazamiento(d);
}

void ControlTerminal::RestaDesplazamiento(const int32_t d[2]) {
  if (m_pVentana) m_pVentana->RestaDesplazamiento(d);
}

void ControlTerminal::Actualiza(const TEstadoElemento& e) {
  // The base control ignores states meant for another type; the overrides below accept whatever
  // state they are given.
  if (e.iTipo == m_nTipo) SetDisponible(e.bDisponible);
}

void ControlTerminal::Pulsa() {
  if (m_pLayout) m_pLayout->NotificaPulsado(m_nDueno, m_nTipo);
  if (m_pOyente) m_pOyente->MiembroPulsado(this);
}

void ControlTerminal::PulsaDerecho() {
  if (m_pLayout) m_pLayout->NotificaPulsadoAlt(m_nDueno, m_nTipo);
  if (m_pOyente) m_pOyente->MiembroPulsadoDerecho(this);
}

const char* ControlTerminal::Tooltip(int32_t iTextoAyuda, int32_t iJVKey) {
  if (iTextoAyuda == -1) return nullptr;
  // Text formatted by the layout takes precedence; the help string followed by the key name is
  // built only when the layout supplies none.
  if (m_pLayout && m_pLayout->FormateaTooltip(m_nDueno, m_nTipo, iTextoAyuda, iJVKey, s_szTooltip, TAM_TOOLTIP))
    return s_szTooltip;
  s_szTooltip[0] = 0;
  Anade(s_szTooltip, TAM_TOOLTIP, g_pGestorStr ? g_pGestorStr->GetStr(uint32_t(iTextoAyuda)) : "");
  Anade(s_szTooltip, TAM_TOOLTIP, " ");
  // Starts zeroed so that a control without a key, or without the naming service, appends an empty
  // name.
  char szTecla[TAM_TOOLTIP] = {};
  if (iJVKey != SIN_JVKEY && g_ServiciosVentanas.fnNombreJVKey)
    g_ServiciosVentanas.fnNombreJVKey(iJVKey, szTecla, TAM_TOOLTIP);
  Anade(s_szTooltip, TAM_TOOLTIP, szTecla);
  return s_szTooltip;
}

const char* ControlTerminal::GetTooltip() { return Tooltip(m_nTextoAyuda, m_nJVKey); }

// --- elements with one control window ------------------------------------------------------

int32_t ControlTerminalSecuencia::Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* n, ControlTerminal* pOyente) {
  if (ControlTerminal::Init(pLayout, iDueno, n, pOyente) != 0) return 1;
  auto* v = new (std::nothrow) VentanaControlTerminalSecuencia();
  // The window's Init runs before Adopta stores the pointer, so until it returns GetVentana on
  // this control still gives null.
  return Adopta(v, v ? v->Init(this, n) : 1);
}

void ControlTerminalSecuencia::Actualiza(const TEstadoElemento& e) { SetDisponible(e.bDisponible); }

void ControlTerminalSecuencia::Mensaje(int32_t iCodigo, const void* pDatos) {
  if (iCodigo != MENSAJE_SECUENCIA_3D || !pDatos) return;
  const auto& m = *static_cast<const TMensajeSecuencia3D*>(pDatos);
  // The cast holds because this class's Init adopts no other window type.
  auto* v = static_cast<VentanaControlTerminalSecuencia*>(m_pVentana);
  if (ElementoSecuencia3D* el = v ? v->m_pElemento : nullptr) {
    // A following value of -1 means that no second sequence comes after this one.
    if (m.iValorSiguiente == -1)
      el->Encola(m.iSecuencia, m.iValor, m.bFlag, m.iValor2, m.bReemplaza);
    else
      el->Encola2(m.iSecuencia, m.iValor, m.bFlag, m.iValor2, m.bReemplaza, m.iValorSiguiente, m.bFlagSiguiente,
                  m.iValor2Siguiente);
  }
  // The control becomes available even when there was no window or element to queue the sequence
  // on.
  SetDisponible(true);
}

int32_t ControlTerminalBarra::Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* n, ControlTerminal* pOyente) {
  if (ControlTerminal::Init(pLayout, iDueno, n, pOyente) != 0) return 1;
  auto* v = new (std::nothrow) VentanaControlTerminalBarra();
  return Adopta(v, v ? v->Init(this, n) : 1);
}

void ControlTerminalBarra::Actualiza(const TEstadoElemento& e) {
  if (auto* v = static_cast<VentanaControlTerminalBarra*>(m_pVentana)) {
    v->SetPorcentaje(e.iValor);
    v->m_nTextoAyuda = e.iTipo;
  }
  SetDisponible(e.bDisponible);
}

// Needs the graphic and coordinates as well as the usual arguments, so it has its own maker,
// TipoLibreta, instead of the shared template.
int32_t ControlTerminalMapa::Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* n, ControlTerminal* pOyente,
                                  const char* szGrafico, float fLargo, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (ControlTerminal::Init(pLayout, iDueno, n, pOyente) != 0) return 1;
  auto* v = new (std::nothrow) VentanaControlTerminalMapa();
  return Adopta(v, v ? v->Init(this, n, szGrafico, fLargo, x0, y0, x1, y1) : 1);
}

int32_t ControlTerminalCara::Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* n, ControlTerminal* pOyente) {
  if (ControlTerminal::Init(pLayout, iDueno, n, pOyente) != 0) return 1;
  auto* v = new (std::nothrow) VentanaControlTerminalCara();
  // The window gets the resolved layout and button definition, not the raw record; the latter is
  // null when the record has no BMPS entry.
  return Adopta(v, v ? v->Init(this, GetLayout(n), GetBmps(n)) : 1);
}

void ControlTerminalCara::Actualiza(const TEstadoElemento& e) {
  if (auto* v = static_cast<VentanaControlTerminalCara*>(m_pVentana)) {
    v->SetHablando(e.bHablando);
    v->SetVida(e.iValor);
    v->SetVivo(e.bVivo);
  }
  SetDisponible(e.bDisponible);
}

int32_t ControlTerminalStatic::Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* n, ControlTerminal* pOyente) {
  if (ControlTerminal::Init(pLayout, iDueno, n, pOyente) != 0) return 1;
  auto* v = new (std::nothrow) VentanaControlTerminalStatic();
  return Adopta(v, v ? v->Init(this, n) : 1);
}

int32_t ControlTerminalBoton::Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* n, ControlTerminal* pOyente) {
  if (ControlTerminal::Init(pLayout, iDueno, n, pOyente) != 0) return 1;
  auto* v = new (std::nothrow) VentanaControlTerminalBoton();
  return Adopta(v, v ? v->Init(this, GetLayout(n), GetBmps(n), false) : 1);
}

void ControlTerminalBoton::Actualiza(const TEstadoElemento& e) {
  if (auto* v = static_cast<VentanaControlTerminalBoton*>(m_pVentana)) {
    TEstadosBoton& s = v->m_Estados;
    if (e.bResaltado)
      v->m_uFlags |= VentanaControlTerminal::FL_RESALTADO;
    else
      v->m_uFlags &= ~VentanaControlTerminal::FL_RESALTADO;
    // A value outside the rows keeps the previous state: with nFilas = 4 only 0 to 3 are taken.
    if (e.iValor >= 0 && e.iValor < s.nFilas) s.nEstado = e.iValor;
    s.nCuenta = e.iCuenta;
    s.bColorCuenta = e.bColorCuenta;
    s.nTipoAyuda = e.iTipo;
    // Only controls of these two groups pass their key on to the window; others get SIN_JVKEY.
    s.nTecla = m_nGrupo == GRUPO_MOCHILA || m_nGrupo == GRUPO_GLOBAL ? m_nJVKey : SIN_JVKEY;
  }
  SetDisponible(e.bDisponible);
}

// --- the type words ------------------------------------------------------------------------

namespace {
// The notebook data goes unused, but the parameter keeps the signature that the table needs. When
// Init fails, the half-built control is destroyed as p goes out of scope.
template <typename T>
std::unique_ptr<ControlTerminal> Tipo(LayoutInterfaz* l, int32_t d, const CMsb* r, ControlTerminal* c,
                                      const TDatosLibreta&) {
  auto p = std::make_unique<T>();
  return p->Init(l, d, r, c) == 0 ? std::move(p) : nullptr;
}

std::unique_ptr<ControlTerminal> TipoLibreta(LayoutInterfaz* l, int32_t d, const CMsb* r, ControlTerminal* c,
                                             const TDatosLibreta& m) {
  auto p = std::make_unique<ControlTerminalMapa>();
  // A null graphic name is replaced by an empty string before it reaches Init.
  return p->Init(l, d, r, c, m.szGrafico ? m.szGrafico : "", m.fLargo, m.x0, m.y0, m.x1, m.y1) == 0 ? std::move(p)
                                                                                                  : nullptr;
}

struct TTipoControl {
  const char* szTipo;
  std::unique_ptr<ControlTerminal> (*fnCrea)(LayoutInterfaz*, int32_t, const CMsb*, ControlTerminal*,
                                             const TDatosLibreta&);
};
// TECLA makes a plain base control, which creates no window, so Muestra and Oculta have no effect
// on it.
const TTipoControl kTipos[] = {
    {"BOTON", Tipo<ControlTerminalBoton>},      {"MULTI", Tipo<ControlTerminalMulti>},
    {"STATIC", Tipo<ControlTerminalStatic>},    {"CARA", Tipo<ControlTerminalCara>},
    {"GESTORCARAS", Tipo<ControlTerminalGrupo>}, {"LIBRETA", TipoLibreta},
    {"TECLA", Tipo<ControlTerminal>},           {"BARRA", Tipo<ControlTerminalBarra>},
    {"CARASELECCIONADA", Tipo<ControlTerminalSecuencia>},
};
}  // namespace

// A null result has two meanings, told apart by pbTipoConocido: false means that the word is not
// in the table, true that the record was null or the control's Init failed. The word is matched
// without regard to case.
std::unique_ptr<ControlTerminal> CreaControlTerminal(const char* szTipo, LayoutInterfaz* pLayout, int32_t iDueno,
                                                     const CMsb* pRegistro, ControlTerminal* pContenedor,
                                                     const TDatosLibreta& libreta, bool* pbTipoConocido) {
  for (const TTipoControl& t : kTipos)
    if (szTipo && IgualesSinCaso(t.szTipo, szTipo)) {
      if (pbTipoConocido) *pbTipoConocido = true;
      return pRegistro ? t.fnCrea(pLayout, iDueno, pRegistro, pContenedor, libreta) : nullptr;
    }
  if (pbTipoConocido) *pbTipoConocido = false;
  return nullptr;
}
