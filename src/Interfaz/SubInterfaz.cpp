/*
 * Holds the shared state of a sub-interface, its saved form, and the table that creates
 * sub-interfaces by kind. Creation takes two steps: a row's first function makes an empty object
 * and its second sets it up from the data node, while loading a saved game needs only the first.
 * The rows start with base objects and can be replaced by registration, which must happen before
 * the objects are created. Orders for units leave through EntregaOrden.
 */
#include "Interfaz/SubInterfaz.h"

#include <cstring>
#include <new>

#include "Base/Msb/Msb.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Utils/CampoGrabacarga.h"

int32_t SubInterfaz::Init(int32_t iDueno, const char* szNombre) {
  LimpiaEstado();
  if (szNombre) {
    // At most 39 characters are taken, which leaves room for the terminator in the 40-byte field.
    const size_t n = strnlen(szNombre, TAM_NOMBRE - 1);  // a longer name is cut
    std::memcpy(m_szNombre, szNombre, n);
    m_szNombre[n] = 0;
  }
  m_iDueno = iDueno;
  m_bInicializado = 1;
  return 0;
}

void SubInterfaz::LimpiaEstado() {
  std::memset(m_szNombre, 0, sizeof m_szNombre);
  m_iModoCursor = 0;
  m_iDueno = 0;
  m_bControlTecladoPendiente = m_bSegundoControl = 0;
  m_bCursorArmas = m_bCursorVista = m_bCursorSensible = 0;
  m_bGuardarCamara = 0;
}

void SubInterfaz::EntregaOrden(IBicho* pBicho, const TOrdenUsuario& orden) {
  if (orden.eVerbo == V_NULO || !pBicho) return;
  // A set hook replaces the mission entirely; the order is not delivered twice.
  if (s_fnEntrega) return s_fnEntrega(pBicho, orden);
  if (g_pJuego) g_pJuego->DaOrden(pBicho, &orden);
}

int32_t SubInterfaz::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Loading clears first, so the cursor key flags, which are not saved, end up at 0.
  if (!bGraba) LimpiaEstado();
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  // An uninitialised object takes one byte in the stream; an initialised one takes 52: the flag,
  // 40 of name, two 4-byte numbers and three flags. The order of the fields is the save format.
  if (!m_bInicializado) return 0;
  c.Bytes(m_szNombre, TAM_NOMBRE);
  c.I32(m_iModoCursor);
  c.I32(m_iDueno);
  c.Byte(m_bControlTecladoPendiente);
  c.Byte(m_bSegundoControl);
  c.Byte(m_bGuardarCamara);
  // A saved name always ends inside its 40 bytes.
  m_szNombre[TAM_NOMBRE - 1] = 0;
  return c.Bien() ? 0 : 1;
}

namespace {
constexpr const char* kNombresBase[NUM_TIPOS_SUBINTERFAZ] = {"", "CHUSMA", "MULTIPLE"};

SubInterfaz* CreaBase() { return new (std::nothrow) SubInterfaz(); }

// An ally entry names its squad member by TOKEN (up to 32 characters); the others by kind.
template <TTipoSubInterfaz eTipo>
int32_t IniciaBase(SubInterfaz& sub, const CMsb* pNodo, int32_t iDueno) {
  char szNombre[33] = {};
  if (eTipo == SUBINTERFAZ_MOCHILA) {
    if (pNodo) pNodo->GetStringDef("TOKEN", szNombre, sizeof szNombre, "");
    return sub.Init(iDueno, szNombre);
  }
  return sub.Init(iDueno, kNombresBase[eTipo]);
}

TFabricaSubInterfaz FilaBase(TTipoSubInterfaz e) {
  switch (e) {
    case SUBINTERFAZ_MOCHILA: return {CreaBase, IniciaBase<SUBINTERFAZ_MOCHILA>};
    case SUBINTERFAZ_CHUSMA: return {CreaBase, IniciaBase<SUBINTERFAZ_CHUSMA>};
    default: return {CreaBase, IniciaBase<SUBINTERFAZ_MULTIPLE>};
  }
}

TFabricaSubInterfaz g_aFabricas[NUM_TIPOS_SUBINTERFAZ] = {FilaBase(SUBINTERFAZ_MOCHILA), FilaBase(SUBINTERFAZ_CHUSMA),
                                                           FilaBase(SUBINTERFAZ_MULTIPLE)};

bool TipoValido(TTipoSubInterfaz e) { return e >= 0 && e < NUM_TIPOS_SUBINTERFAZ; }
}  // namespace

void RegistraFabricaSubInterfaz(TTipoSubInterfaz e, const TFabricaSubInterfaz& fila) {
  // A row is accepted only with both functions present, so the creation functions can call them
  // without a null check.
  if (TipoValido(e) && fila.fnCrea && fila.fnInicia) g_aFabricas[e] = fila;
}

void ReiniciaFabricasSubInterfaz() {
  for (int32_t i = 0; i < NUM_TIPOS_SUBINTERFAZ; ++i) g_aFabricas[i] = FilaBase(TTipoSubInterfaz(i));
}

std::unique_ptr<SubInterfaz> CreaSubInterfaz(TTipoSubInterfaz e) {
  return std::unique_ptr<SubInterfaz>(TipoValido(e) ? g_aFabricas[e].fnCrea() : nullptr);
}

std::unique_ptr<SubInterfaz> CreaSubInterfaz(TTipoSubInterfaz e, const CMsb* pNodo, int32_t iDueno) {
  std::unique_ptr<SubInterfaz> p = CreaSubInterfaz(e);
  // A non-null object proves that the kind was valid, so the table index is in range. An object
  // whose set-up fails is destroyed here and the caller receives null.
  if (p && g_aFabricas[e].fnInicia(*p, pNodo, iDueno) != 0) p.reset();
  return p;
}
