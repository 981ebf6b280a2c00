#pragma once
// Putting an object from the inventory down beside the squad member: at once from the inventory
// screen, or turning to the spot and playing the drop animation, the object leaving the
// container at the sequence's time mark. An interrupted drop still puts the object down.
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

class AUSoltarBicho final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 11;
  enum TEstado : int32_t { INACTIVA = 0, GIRANDO = 1, YENDO = 2, SOLTANDO = 3 };

  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pObjeto = nullptr;
  TDescriptorPos m_PosSoltar{};
  uint8_t m_bSoltado = 0;

 private:
  void LimpiaCampos();
  void DesdeInventario(CBicho* pObjeto);
  void DesdeJuego(CBicho* pObjeto);
  bool BuscaPosSoltar();
  void Suelta();
  int32_t Secuencia() const;
  bool Llevado() const;
};
