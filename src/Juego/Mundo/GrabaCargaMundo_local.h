#pragma once
// Helpers of the world's saved-game section (MundoGrabaCarga*.cpp): one context per direction
// that moves fields, tags, counts and references, and names the record that failed in the log.
#include <cstdint>

#include "Base/Lista.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

class CExplosion;
class CMundo;
class IBicho;

namespace grabacarga_mundo {

// Logs "ERR: Seccion MUND: falla <record>" and answers false.
bool Falla(const char* szRegistro);

// A unit reference as its token (32 bytes; a null unit is the empty token). Reading resolves it
// through `pMundo` (load table first); an unknown token, or no world, reads as null.
bool RefBicho(CMundo* pMundo, bool bGraba, IBicho*& p, CStreamGrabacarga* pStream);

class CContexto {
 public:
  CContexto(CMundo& mundo, bool bGraba, CStreamGrabacarga* pStream)
      : m_Mundo(mundo), m_bGraba(bGraba), m_pStream(pStream), m_Campo(bGraba, pStream) {}

  bool Graba() const { return m_bGraba; }
  CStreamGrabacarga* Stream() const { return m_pStream; }
  CMundo& Mundo() const { return m_Mundo; }

  bool U8(uint8_t& v, const char* szRegistro);
  bool U32(uint32_t& v, const char* szRegistro);
  bool I32(int32_t& v, const char* szRegistro);
  bool F32(float& v, const char* szRegistro);
  bool Bytes(void* p, int32_t n, const char* szRegistro);
  // Four characters; on reading they must match (a misaligned stream fails at its next tag).
  bool Tag(const char* sz4, const char* szRegistro);
  // A presence word: written as 1 or 0; on reading, whether it is non-zero.
  bool Presencia(bool& bPresente, const char* szRegistro);
  // A count of records of at least `uMinimo` bytes each: written as it is; on reading refused
  // when negative or past what the stream still holds.
  bool Cuenta(int32_t& n, size_t uMinimo, const char* szRegistro);
  // A unit reference (token string of 32); reading resolves it through the world (load table
  // first). An unknown token reads as null.
  bool Bicho(IBicho*& p, const char* szRegistro);
  // A count and that many unit references (units in list order on writing). Reading hands each
  // non-null unit to `fnMete`; a null one is refused (logged) and dropped.
  template <class FnMete>
  bool ListaBichos(CLista<IBicho*>& lista, const char* szRegistro, FnMete fnMete);

 private:
  CMundo& m_Mundo;
  bool m_bGraba;
  CStreamGrabacarga* m_pStream;
  CCampoGrabacarga m_Campo;
};

bool RefNulaEnLista(const char* szRegistro);

// One explosion's record; `bActiva` tells whether a read one is to be listed.
bool GrabaCargaExplosion(CContexto& g, CExplosion& e, bool& bActiva);

template <class FnMete>
bool CContexto::ListaBichos(CLista<IBicho*>& lista, const char* szRegistro, FnMete fnMete) {
  int32_t n = m_bGraba ? lista.Num() : 0;
  if (!Cuenta(n, 4, szRegistro)) return false;
  if (m_bGraba) {
    for (auto* nodo = lista.Primero(); nodo; nodo = lista.Siguiente(nodo))
      if (!Bicho(nodo->m_Elemento, szRegistro)) return false;
    return true;
  }
  for (int32_t i = 0; i < n; ++i) {
    IBicho* p = nullptr;
    if (!Bicho(p, szRegistro)) return false;
    if (!p) {
      RefNulaEnLista(szRegistro);
      continue;
    }
    fnMete(p);
  }
  return true;
}

// A service behind a presence word, created by its factory on reading.
template <class T>
bool Servicio(CContexto& g, T*& p, T* (*fnCrea)(), const char* szRegistro) {
  bool bPresente = p != nullptr;
  if (!g.Presencia(bPresente, szRegistro)) return false;
  if (!bPresente) return true;
  if (!g.Graba() && !(p = fnCrea ? fnCrea() : nullptr)) return Falla(szRegistro);
  return p->GrabaCarga(g.Graba(), g.Stream()) == 0 || Falla(szRegistro);
}

// A count and that many records of a service list, each created by its factory on reading.
template <class T>
bool ListaServicio(CContexto& g, CLista<T*>& lista, T* (*fnCrea)(), const char* szRegistro) {
  int32_t n = g.Graba() ? lista.Num() : 0;
  if (!g.Cuenta(n, 1, szRegistro)) return false;
  auto* nodo = g.Graba() ? lista.Primero() : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    T* p = nullptr;
    if (g.Graba()) {
      p = nodo->m_Elemento;
      nodo = lista.Siguiente(nodo);
    } else if (!(p = fnCrea ? fnCrea() : nullptr)) {
      return Falla(szRegistro);
    }
    const bool bBien = p->grabacarga(g.Graba(), g.Stream()) == 0;
    if (g.Graba()) {
      if (!bBien) return Falla(szRegistro);
      continue;
    }
    if (!bBien || !lista.Anade(p)) {
      delete p;
      return Falla(szRegistro);
    }
  }
  return true;
}

}  // namespace grabacarga_mundo
