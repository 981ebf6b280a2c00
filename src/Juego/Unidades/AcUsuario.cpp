/*
 * Sets up, binds, saves and loads the base state of the player's user actions and of the allies'
 * script actions. In both, the initialised byte goes first in the stream and decides whether the
 * unit and the hit mark follow it. The link to the behaviour is not saved, so the caller supplies
 * it on load.
 */
#include "Juego/Unidades/AcUsuario.h"

#include "Juego/Unidades/Bicho.h"
#include "Utils/GrabaCarga.h"

int32_t CAcUsuario::Init(const CMsb* /*pNodo*/) {
  m_bInicializado = 1;
  m_pBicho = nullptr;
  m_pUsuario = nullptr;
  m_bMarcaImpacto = 0;
  return 0;
}

int32_t CAcUsuario::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  if (!pBicho || !pUsuario) return 1;
  m_pBicho = pBicho;
  m_pUsuario = pUsuario;
  m_bMarcaImpacto = 0;
  return 0;
}

// The owner is set after the data because grabacargaDatos clears m_pUsuario when loading. It is
// set even when the data fails, so only the result and m_bInicializado tell whether the action is
// usable.
int32_t CAcUsuario::grabacarga(bool bGraba, CStreamGrabacarga* pStream, CComporUsuario* pUsuario) {
  const int32_t r = grabacargaDatos(bGraba, pStream);
  if (!bGraba) m_pUsuario = pUsuario;
  return r;
}

int32_t CAcUsuario::grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    m_bInicializado = 0;
    m_pBicho = nullptr;
    m_pUsuario = nullptr;
    m_bMarcaImpacto = 0;
  }
  if (GrabaCargaCampo(pStream, bGraba, &m_bInicializado, 1) != 0) return 1;
  if (!m_bInicializado) return 0;
  // A unit that cannot be found reads as null: the owner is then lost.
  if (GrabaCargaBicho(bGraba, &m_pBicho, pStream) != 0 || (!bGraba && !m_pBicho)) {
    m_pBicho = nullptr;
    m_bInicializado = 0;
    return 1;
  }
  return GrabaCargaCampo(pStream, bGraba, &m_bMarcaImpacto, 1) != 0 ? 1 : 0;
}

// ---- Script actions ----

int32_t CAcScript::Init(const CMsb* /*pMsb*/) {
  Termina();
  m_bInicializado = 1;
  m_pBicho = nullptr;
  m_pComportamiento = nullptr;
  m_bMarcaImpacto = 0;
  return 0;
}

// Takes the behaviour the unit has at this moment; a later change on the unit is not followed. A
// null unit clears both links and still answers 0.
int32_t CAcScript::Liga(CBicho* pBicho) {
  m_pBicho = pBicho;
  m_pComportamiento = pBicho ? pBicho->m_pComportamiento : nullptr;
  return 0;
}

void CAcScript::Desliga() {
  m_pBicho = nullptr;
  m_pComportamiento = nullptr;
}

int32_t CAcScript::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    m_bInicializado = 0;
    m_pBicho = nullptr;
    m_bMarcaImpacto = 0;
  }
  if (GrabaCargaCampo(pStream, bGraba, &m_bInicializado, 1) != 0) return 1;
  // Only 0 and 1 are accepted when loading: a 7, for example, leaves the action uninitialised and
  // answers 1.
  if (!bGraba && m_bInicializado > 1) {
    m_bInicializado = 0;
    return 1;
  }
  if (!m_bInicializado) return 0;
  if (GrabaCargaBicho(bGraba, &m_pBicho, pStream) != 0 || (!bGraba && !m_pBicho)) {
    m_pBicho = nullptr;
    m_bInicializado = 0;
    return 1;
  }
  return GrabaCargaCampo(pStream, bGraba, &m_bMarcaImpacto, 1) != 0 ? 1 : 0;
}

int32_t CAcScript::grabacargaConComportamiento(bool bGraba, CStreamGrabacarga* pStream,
                                               CComportamiento* pComportamiento) {
  const int32_t r = grabacarga(bGraba, pStream);
  if (!bGraba) m_pComportamiento = pComportamiento;
  return r;
}
