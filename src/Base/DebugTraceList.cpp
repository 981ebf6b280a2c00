/*
 * Holds text entries in a fixed table of pointers, filled in order and read back by index. Init
 * empties the list and makes the table; before it, or when that memory is refused, additions are
 * dropped and the getters return null. Texts are copied in, and the pointers handed out last until
 * Libera, the next Init or destruction.
 */
#include "Base/DebugTraceList.h"

#include "Base/Texto.h"

#include <cstring>
#include <new>

DebugTraceList::DebugTraceList() = default;
DebugTraceList::~DebugTraceList() = default;

void DebugTraceList::Init() {
  Libera();
  // The table starts as null pointers; the 8180 bytes of an entry are allocated when it is added.
  m_pEntradas.reset(new (std::nothrow) std::unique_ptr<TEntrada>[MAX_ENTRADAS]);
  if (!m_pEntradas) return;
  m_iNumEntradas = 0;
  m_bInicializado = true;
}

void DebugTraceList::AddEntry(const char* szTitulo, const char* szTexto, const char* szBody) {
  if (!m_bInicializado || m_iNumEntradas >= MAX_ENTRADAS) return;
  std::unique_ptr<TEntrada> entrada(new (std::nothrow) TEntrada);
  if (!entrada) return;
  CopiaCortada(entrada->szTitulo, sizeof entrada->szTitulo, szTitulo ? szTitulo : "NO INFO");
  CopiaCortada(entrada->szTexto, sizeof entrada->szTexto, szTexto ? szTexto : "NO INFO");
  CopiaCortada(entrada->szBody, sizeof entrada->szBody, szBody ? szBody : "NO INFO");
  // The count rises only after the allocation has succeeded, so no index below it holds null.
  m_pEntradas[m_iNumEntradas++] = std::move(entrada);
}

const DebugTraceList::TEntrada* DebugTraceList::Entrada(int32_t i) const {
  if (!m_bInicializado || i < 0 || i >= m_iNumEntradas) return nullptr;
  return m_pEntradas[i].get();
}

const char* DebugTraceList::GetTitulo(int32_t i) const {
  const TEntrada* e = Entrada(i);
  return e ? e->szTitulo : nullptr;
}

const char* DebugTraceList::GetTexto(int32_t i) const {
  const TEntrada* e = Entrada(i);
  return e ? e->szTexto : nullptr;
}

const char* DebugTraceList::GetBody(int32_t i) const {
  const TEntrada* e = Entrada(i);
  return e ? e->szBody : nullptr;
}

void DebugTraceList::Libera() {
  if (!m_bInicializado) return;
  m_pEntradas.reset();
  m_iNumEntradas = 0;
  m_bInicializado = false;
}
