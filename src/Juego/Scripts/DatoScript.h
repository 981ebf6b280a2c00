#pragma once
// Script values, one class per simple TDS type: how each is read from a script's parameter
// node, assigned, added, tested, compared, written as text and saved. Value holders
// (ContenedorDatoScript) create them by type and forward to them. Texts keep at most 31
// characters and are always terminated.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Juego/Scripts/PoolScript.h"
#include "Juego/Scripts/RefMiembro.h"
#include "Juego/Scripts/Script.h"
#include "Juego/Scripts/TiposDatoScript.h"

class CMsb;
class CStreamGrabacarga;

class CDatoScript : public CConPoolScript {
 public:
  explicit CDatoScript(int32_t iTipo) : m_iTipo(iTipo) {}
  virtual ~CDatoScript() = default;
  CDatoScript(const CDatoScript&) = delete;
  CDatoScript& operator=(const CDatoScript&) = delete;

  // Reads the value from a parameter node (null: the parameter is absent) with the words a
  // boolean parameter reads as true and false (null: TRUE and FALSE). 0, or 1 on error.
  virtual int32_t Lee(const CMsb* /*pNodo*/, const TContextoScript& /*ctx*/, const char* /*szVerdad*/,
                      const char* /*szFalso*/) {
    return 1;
  }
  // Finds what the value names once the world's units exist.
  virtual int32_t PostCarga() { return 0; }
  // Copies a value of the same type; another type is logged and not copied.
  virtual void Asigna(const CDatoScript* /*pOtro*/) {}
  virtual void Suma(const CDatoScript* /*pOtro*/) {}
  virtual void SumaEntero(int32_t /*n*/) {}
  // The characters written with the terminator.
  virtual int32_t Texto(char* szTexto, size_t uTam) const;
  virtual bool EsCierto() const { return false; }
  virtual bool EsIgual(const CDatoScript* /*pOtro*/) const { return false; }
  virtual bool EsMenor(const CDatoScript* /*pOtro*/) const { return false; }
  // This value becomes a op b (only booleans compute).
  virtual void Opera(int32_t /*iOperador*/, const CDatoScript* /*a*/, const CDatoScript* /*b*/) {}
  virtual int32_t grabacarga(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 0; }

  int32_t GetTipo() const { return m_iTipo; }
  // A new value of a simple type; another type is logged and gives none.
  static std::unique_ptr<CDatoScript> Crea(int32_t iTipo);
  // A presence word, then the type and the value; on load the value is made by its type.
  static int32_t grabacargaConTipo(bool bGraba, CStreamGrabacarga* pStream, std::unique_ptr<CDatoScript>& pDato);
  // "INF: <prefix><text>".
  void LogConTexto(const char* szPrefijo) const;

 private:
  int32_t m_iTipo;
};

// Logs why the value is not of the type (it is missing or of another); false.
bool FallaTipoDato(const CDatoScript* pDato, int32_t iTipo);
// Whether the value exists and has the type; otherwise logs the type message.
inline bool CompruebaTipoDato(const CDatoScript* pDato, int32_t iTipo) {
  return (pDato && pDato->GetTipo() == iTipo) || FallaTipoDato(pDato, iTipo);
}

class CDatoEtiqueta final : public CDatoScript {
 public:
  CDatoEtiqueta() : CDatoScript(TDS_ETIQUETA) {}
  int32_t Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) override;
  void Asigna(const CDatoScript* pOtro) override;
  int32_t Texto(char* szTexto, size_t uTam) const override;
  bool EsIgual(const CDatoScript* pOtro) const override;
  bool EsMenor(const CDatoScript* pOtro) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  char m_szNombre[32] = {};
  int32_t m_iLinea = -1;
};

class CDatoCadena final : public CDatoScript {
 public:
  CDatoCadena() : CDatoScript(TDS_CADENA) {}
  int32_t Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) override;
  void Asigna(const CDatoScript* pOtro) override;
  int32_t Texto(char* szTexto, size_t uTam) const override;
  bool EsIgual(const CDatoScript* pOtro) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  void SetTexto(const char* sz);
  char m_szTexto[32] = {};
};

class CDatoNumero final : public CDatoScript {
 public:
  CDatoNumero() : CDatoScript(TDS_NUMERO) {}
  int32_t Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) override;
  void Asigna(const CDatoScript* pOtro) override;
  void Suma(const CDatoScript* pOtro) override;
  void SumaEntero(int32_t n) override;
  int32_t Texto(char* szTexto, size_t uTam) const override;
  bool EsCierto() const override { return m_iValor > 0; }
  bool EsIgual(const CDatoScript* pOtro) const override;
  bool EsMenor(const CDatoScript* pOtro) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t m_iValor = 0;
};

class CDatoAngulo final : public CDatoScript {
 public:
  CDatoAngulo() : CDatoScript(TDS_ANGULO) {}
  int32_t Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) override;
  void Asigna(const CDatoScript* pOtro) override;
  int32_t Texto(char* szTexto, size_t uTam) const override;
  bool EsCierto() const override { return m_aAngulo != 0; }
  bool EsIgual(const CDatoScript* pOtro) const override;
  bool EsMenor(const CDatoScript* pOtro) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  // Whole degrees, 0 to 359.
  int32_t Grados() const;
  // Degrees as a binary angle, wrapped (non-finite gives 0).
  static uint32_t DeGrados(double fGrados);
  uint32_t m_aAngulo = 0;
};

class CDatoPosXYZEsc final : public CDatoScript {
 public:
  CDatoPosXYZEsc() : CDatoScript(TDS_POSXYZESC) {}
  int32_t Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) override;
  void Asigna(const CDatoScript* pOtro) override;
  int32_t Texto(char* szTexto, size_t uTam) const override;
  bool EsIgual(const CDatoScript* pOtro) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
};

class CDatoPosPredef final : public CDatoScript {
 public:
  CDatoPosPredef() : CDatoScript(TDS_POSPREDEF) {}
  int32_t Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) override;
  void Asigna(const CDatoScript* pOtro) override;
  int32_t Texto(char* szTexto, size_t uTam) const override;
  bool EsCierto() const override;
  bool EsIgual(const CDatoScript* pOtro) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  IPosicionPredefinida* m_pPos = nullptr;
};

class CDatoEstadoLogico final : public CDatoScript {
 public:
  CDatoEstadoLogico() : CDatoScript(TDS_ESTADOLOGICO) {}
  int32_t Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) override;
  void Asigna(const CDatoScript* pOtro) override;
  int32_t Texto(char* szTexto, size_t uTam) const override;
  bool EsCierto() const override { return m_iEstado != -1; }
  bool EsIgual(const CDatoScript* pOtro) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t m_iEstado = -1;
};

class CDatoBool final : public CDatoScript {
 public:
  CDatoBool() : CDatoScript(TDS_BOOL) {}
  int32_t Lee(const CMsb* pNodo, const TContextoScript& ctx, const char* szVerdad, const char* szFalso) override;
  void Asigna(const CDatoScript* pOtro) override;
  int32_t Texto(char* szTexto, size_t uTam) const override;
  bool EsCierto() const override { return m_bValor != 0; }
  bool EsIgual(const CDatoScript* pOtro) const override;
  void Opera(int32_t iOperador, const CDatoScript* a, const CDatoScript* b) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  uint8_t m_bValor = 0;
};

class CDatoBicho final : public CDatoScript {
 public:
  CDatoBicho() : CDatoScript(TDS_BICHO) {}
  int32_t Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) override;
  int32_t PostCarga() override;
  void Asigna(const CDatoScript* pOtro) override;
  int32_t Texto(char* szTexto, size_t uTam) const override;
  bool EsCierto() const override { return m_pBicho != nullptr; }
  bool EsIgual(const CDatoScript* pOtro) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  CBicho* m_pBicho = nullptr;
  char m_szNombre[32] = {};
};

class CDatoMiembro final : public CDatoScript {
 public:
  CDatoMiembro() : CDatoScript(TDS_MIEMBRO) {}
  int32_t Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) override;
  int32_t PostCarga() override;
  void Asigna(const CDatoScript* pOtro) override;
  int32_t Texto(char* szTexto, size_t uTam) const override;
  bool EsCierto() const override { return m_Ref.Objeto() != nullptr; }
  bool EsIgual(const CDatoScript* pOtro) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  void SetRef(const RefMiembro& ref);
  RefMiembro m_Ref;
};

class CDatoFlagsReact final : public CDatoScript {
 public:
  CDatoFlagsReact() : CDatoScript(TDS_FLAGSREACT) {}
  int32_t Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) override;
  void Asigna(const CDatoScript* pOtro) override;
  int32_t Texto(char* szTexto, size_t uTam) const override;
  bool EsCierto() const override { return m_uFlags != 0; }
  bool EsIgual(const CDatoScript* pOtro) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  uint32_t m_uFlags = 0;
};
