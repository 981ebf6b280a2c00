/*
 * Gathers animation wishes per layer and turns them into animator calls in one place. The setters
 * only store a code and raise or withdraw a flag, so the last call before Aplica wins and nothing
 * reaches the animator earlier. Aplica uses the applied codes it remembers to hold back repeated
 * advance and still codes, then drops the one-tick flags. The wished codes themselves outlive
 * Aplica until a setter, Limpia or Inicializa replaces them.
 */
#include "Juego/Peaton/PeticionAnimacion.h"

#include "Base/Log.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The dummy while it mirrors the unit's animation (it stands in the world for the unit).
CDummy* Espejo(const CBicho* pBicho) {
  CDummy* d = pBicho ? pBicho->m_pDummy : nullptr;
  return d && (d->m_uFlags & CDummy::FL_DUMMY_ACTIVO) ? d : nullptr;
}

}  // namespace

int32_t PeticionAnimacion::Inicializa(CBicho* p) {
  iQuieto = iAvance = iGiro = 0;
  iSecLibre = -1;
  bSecLibrePendiente = bParaSecLibre = bQuitaGiro = bQuitaAvance = bQuitaQuieto = 0;
  if (p) {
    pBicho = p;
    bActiva = 1;
  }
  return bActiva ? 0 : 1;
}

void PeticionAnimacion::Limpia() {
  iSecLibre = -1;
  iQuieto = iAvance = iGiro = 0;
  bParaSecLibre = bQuitaGiro = bQuitaAvance = bQuitaQuieto = 0;
}

void PeticionAnimacion::SetQuieto(int32_t iCodigo) {
  iQuieto = iCodigo;
  // A nonzero code withdraws a clear asked earlier in the tick: SetQuieto(0) followed by
  // SetQuieto(7) leaves only the 7 to send.
  bQuitaQuieto = iCodigo == 0;
}

void PeticionAnimacion::SetAvance(int32_t iCodigo) {
  iAvance = iCodigo;
  bQuitaAvance = iCodigo == 0;
}

void PeticionAnimacion::SetGiro(int32_t iCodigo, uint32_t aParametro) {
  iGiro = iCodigo;
  iParamGiro = aParametro;
  bQuitaGiro = iCodigo == 0;
}

void PeticionAnimacion::SetSecLibre(int32_t iSecuencia) {
  bParaSecLibre = 0;
  iSecLibre = iSecuencia;
  bSecLibrePendiente = 1;
}

void PeticionAnimacion::ParaSecLibre() {
  bParaSecLibre = 1;
  // iSecLibre keeps its number, but Aplica starts nothing without the pending flag.
  bSecLibrePendiente = 0;
}

void PeticionAnimacion::Aplica() {
  Animador* a = pBicho ? pBicho->m_pAnimador : nullptr;
  CDummy* d = Espejo(pBicho);
  // Every layer call goes to the unit's animator and the mirroring dummy's.
  auto ambos = [&](auto fn) {
    if (a) fn(*a);
    if (d && d->GetAnimador()) fn(*d->GetAnimador());
  };
  if (bQuitaGiro) {
    ambos([](Animador& x) { x.SetModoGiro(0, 0); });
    iGiroAplicado = 0;
  }
  bool bLibre = false;
  // Dropping the pending flag makes the start happen once, although iSecLibre stays set after
  // Aplica. The -1 test covers a Limpia that wiped the sequence while its start was still pending.
  if (iSecLibre != -1 && bSecLibrePendiente) {
    const int32_t s = iSecLibre;
    ambos([s](Animador& x) { x.SetSecLibre(s, -1.0f, 1.0f); });
    iSecLibreAplicada = iSecLibre;
    bSecLibrePendiente = 0;
    bLibre = true;
  }
  // A turn is sent on each Aplica while its code is nonzero, without comparison, so a changed
  // parameter gets through under the same code.
  if (iGiro != 0) {
    const int32_t g = iGiro;
    const uint32_t p = iParamGiro;
    ambos([g, p](Animador& x) { x.SetModoGiro(g, p); });
    iGiroAplicado = iGiro;
  }
  bool bAvance = false;
  // With 5 applied, a further 5 sends nothing; once a clear has set the applied code to 0, the
  // same 5 goes out again.
  if (iAvance != 0 && iAvance != iAvanceAplicado) {
    const int32_t v = iAvance;
    ambos([v](Animador& x) { x.SetModoAvance(v); });
    iAvanceAplicado = iAvance;
    bAvance = true;
  }
  if (iQuieto != 0 && iQuieto != iQuietoAplicado) {
    const int32_t q = iQuieto;
    ambos([q](Animador& x) { x.SetModoQuieto(q); });
    iQuietoAplicado = iQuieto;
  } else if (bQuitaQuieto) {
    ambos([](Animador& x) { x.SetModoQuieto(0); });
    iQuietoAplicado = 0;
  }
  if (!bAvance && bQuitaAvance) {
    ambos([](Animador& x) { x.SetModoAvance(0); });
    iAvanceAplicado = 0;
  }
  if (!bLibre && bParaSecLibre) {
    ambos([](Animador& x) { x.QuitaSecLibre(); });
    iSecLibreAplicada = -1;
  }
  bParaSecLibre = bQuitaGiro = bQuitaAvance = bQuitaQuieto = 0;
}

int32_t PeticionAnimacion::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(bActiva);
  if (!c.Bien()) return 1;
  if (!bActiva) {
    if (!bGraba) pBicho = nullptr;
    return 0;
  }
  // The order is the saved layout: nine 4-byte values and five bytes, 36 + 5 = 41.
  for (int32_t* p : {&iQuieto, &iAvance, &iGiro}) c.I32(*p);
  c.U32(iParamGiro);
  for (int32_t* p : {&iSecLibre, &iQuietoAplicado, &iAvanceAplicado, &iGiroAplicado, &iSecLibreAplicada}) c.I32(*p);
  for (uint8_t* p : {&bSecLibrePendiente, &bParaSecLibre, &bQuitaGiro, &bQuitaAvance, &bQuitaQuieto}) c.Byte(*p);
  if (!c.Bien()) return 1;
  return GrabaCargaBicho(bGraba, &pBicho, pStream) == 0 ? 0 : 1;
}
