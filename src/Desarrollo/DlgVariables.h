#pragma once
// The developer variables dialog (template "D_VARIABLES", token "VARIABLESGENERALES"): one row of
// controls per variable of DATA\VAR.DAT, made at run time (its name, value and range texts, and a
// track bar, a check box or an edit); every change reaches its variable at once and "Save" writes
// the file back. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Base/SistemaWnd.h"

class CDlgVariables final : public CDialogoBase {
 public:
  static constexpr const char* TOKEN = "VARIABLESGENERALES";
  static constexpr const char* PLANTILLA = "D_VARIABLES";
  static constexpr uint32_t PRIMER_ID = 1000;
  static constexpr uint32_t SIN_CONTROL = 0xFFFF;

  struct TFilaVariable {
    std::string pszNombre;
    uint32_t uIdControl = SIN_CONTROL;
    uint32_t uIdNombre = 0, uIdValor = 0, uIdRango = 0;
    int32_t iEscala = 100;  // float variables: the factor between the value and the bar's position
  };

  // The dialog made and shown: true when its window exists.
  bool Crea();
  // Controls from the variables, and the variables from the controls.
  void Aplica() override;
  void Refresca() override { Actualiza(); }
  void Actualiza();
  // Only the row of one value control (a bar that scrolls, a box clicked, an edit changed).
  void ActualizaFila(uint32_t uIdControl);

  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t lParam) override;
  int AlMensaje(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;

  const std::vector<TFilaVariable>& GetFilas() const { return m_paFilas; }
  uint32_t GetIdGrabar() const { return m_uIdGrabar; }

 private:
  void CreaFilas();
  uint32_t CreaVentanaHija(TControlPlantilla::Tipo tipo, const char* szTexto, const TRectControl& r);
  void ActualizaFila(const TFilaVariable& f);

  uint32_t m_uSiguienteId = PRIMER_ID;
  std::vector<TFilaVariable> m_paFilas;
  int32_t m_iMaxDerecha = 0, m_iMaxAbajo = 0;
  uint32_t m_uIdGrabar = 0;
};

// The float factor of a range: 100, or 10 when 100 times either end exceeds 32767.
int32_t EscalaVariableFloat(float fMinimo, float fMaximo);
