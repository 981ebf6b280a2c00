#pragma once
// The player information: the mission's objectives and hints with their texts from the mission's
// text table, visible or hidden, achieved or not, and the sequences (bound to events or run by
// name) that show, hide and tick them off. The objectives pages read the infos.
#include <cstdint>
#include <string>
#include <vector>

class CCampoGrabacarga;
class CMsb;

class CIntInfoJug {
 public:
  enum : int32_t { TI_PISTA = 0, TI_OBJETIVO = 1, TI_DESCONOCIDA = -1 };
  enum : int32_t {
    TA_OCULTAR_TODO = 0,
    TA_CONSEGUIDO,
    TA_NO_CONSEGUIDO,
    TA_VISUALIZAR,
    TA_OCULTAR,
    TA_DESCONOCIDA = -1
  };
  static constexpr uint32_t IND_INVALIDO = 0xFFFFFFFFu;

  struct TInfo {
    int32_t iTipo = TI_PISTA;
    uint8_t bVisible = 0;
    uint8_t bConseguido = 0;
    char szNombre[32] = {};
    uint32_t uIdTexto = 0;
    std::string sTexto;
  };
  struct TAccion {
    int32_t iTipo = TA_DESCONOCIDA;
    uint32_t uIndInfo = IND_INVALIDO;
  };
  struct TSecuencia {
    char szNombre[32] = {};
    int32_t iEvento = -1;
    uint8_t bSoloUnaVez = 1;
    uint8_t bEjecutada = 0;
    std::vector<TAccion> acciones;
  };

  // 0, or non-zero: the result of the last info (when the sequences were not read) or of the
  // last sequence; earlier failures are only logged.
  int32_t Init(const CMsb* pRegistro);
  void Libera();
  void Evento(int32_t iCodigo);
  void EjecutaSecuenciaPorNombre(const char* szNombre);
  int32_t BuscaSecuencia(const char* szNombre) const;
  void EjecutaSecuencia(uint32_t uSec);
  // Every info's text again from its id (after a load).
  void RecuperaTextos();
  std::string DebugTexto() const;
  static const char* NombreTipoInfo(int32_t i);
  static const char* NombreTipoAccion(int32_t i);
  bool GrabaCarga(CCampoGrabacarga& c);

  uint8_t m_bInicializado = 0;
  std::vector<TInfo> m_Infos;
  std::vector<TSecuencia> m_Secuencias;

 private:
  int32_t LeeInfo(const CMsb* pRegistro, uint32_t i);
  int32_t LeeSecuencia(const CMsb* pRegistro, uint32_t i);
};
