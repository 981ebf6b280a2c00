#pragma once
// The panel of debug information a developer dialog asks an object to fill: up to 100 entries,
// each a title, a one-line text and a long body ("\n" between lines).
#include <cstdint>
#include <memory>

class DebugTraceList {
 public:
  static constexpr int32_t MAX_ENTRADAS = 100;
  static constexpr int32_t TAM_TITULO = 80;
  static constexpr int32_t TAM_TEXTO = 100;
  static constexpr int32_t TAM_BODY = 8000;

  DebugTraceList();
  ~DebugTraceList();
  DebugTraceList(const DebugTraceList&) = delete;
  DebugTraceList& operator=(const DebugTraceList&) = delete;

  void Init();
  // Adds an entry (null parts read "NO INFO"; long parts are cut). Ignored when not initialised
  // or full.
  void AddEntry(const char* szTitulo, const char* szTexto, const char* szBody);
  // The parts of entry i; null when not initialised or i is outside 0 .. count - 1.
  const char* GetTitulo(int32_t i) const;
  const char* GetTexto(int32_t i) const;
  const char* GetBody(int32_t i) const;
  int32_t GetNumEntradas() const { return m_iNumEntradas; }
  void Libera();

 private:
  struct TEntrada {
    char szTitulo[TAM_TITULO];
    char szTexto[TAM_TEXTO];
    char szBody[TAM_BODY];
  };
  const TEntrada* Entrada(int32_t i) const;

  std::unique_ptr<std::unique_ptr<TEntrada>[]> m_pEntradas;
  int32_t m_iNumEntradas = 0;
  bool m_bInicializado = false;
};
