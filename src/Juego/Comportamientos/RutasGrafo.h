#pragma once
// The named routes of one driven unit over the scenarios' route graphs, read from a RUTAS list,
// and the follower that drives the bound unit along the selected one edge by edge through a route
// path tool. Each change is told to the bound unit with MSG_PILOTO_INFORMA (0 started, 3 ended,
// failed or stopped, 4 braked, 5 resumed). Main thread only.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CBicho;
class CMsb;
class CSector;
class CStreamGrabacarga;
class PathToolRutas;

class RutasGrafo {
 public:
  static constexpr int32_t TAM_NOMBRE = 32;
  static constexpr float VELOCIDAD = 5.0f;
  enum TAviso : int32_t { AV_EMPIEZA = 0, AV_TERMINA = 3, AV_FRENA = 4, AV_REANUDA = 5 };

  struct TNodoRecorrido {
    int32_t iIdArista = 0;
    float fT = 0.0f;
  };
  struct TRuta {
    char szNombre[TAM_NOMBRE] = {};
    int32_t iEscenario = -1;
    uint8_t bSentidoInicial = 0;
    std::vector<TNodoRecorrido> nodos;
  };

  RutasGrafo() = default;
  ~RutasGrafo() { Libera(); }
  RutasGrafo(const RutasGrafo&) = delete;
  RutasGrafo& operator=(const RutasGrafo&) = delete;

  // Takes a path tool from the pool and reads the routes of the list. 0, or 1 without a path tool
  // or when a route of a known scenario lacks NODOS_RECORRIDO.
  int32_t Init(const CMsb* pRutas);
  // Gives the path tool back and forgets the routes.
  void Libera();
  int32_t Liga(CBicho* pBicho);
  void Desliga();
  void Run();
  // Select and start: 0 started, 1 refused (no such route, or fewer than two nodes).
  int32_t SigueRuta(const char* szNombre);
  int32_t SigueRuta(int32_t iRuta);
  // The selected route again from its second node.
  int32_t ReanudaRuta();
  // Select without starting: 0 found, 1 not found.
  int32_t SeleccionaRuta(const char* szNombre);
  int32_t SeleccionaRuta(int32_t iRuta);
  // Stops any following and drives to the position over the graph; 1 refused.
  int32_t VeAPos(const TVector3* pPos, CSector* pSector);
  void Frena();
  void Reanuda();
  void Para();
  uint8_t GetSentidoInicial(int32_t iRuta) const;
  const TNodoRecorrido* GetNodo(int32_t iRuta, int32_t iNodo) const;
  int32_t GetNumRutas() const { return int32_t(m_Rutas.size()); }
  CBicho* GetBicho() const { return m_pBicho; }
  PathToolRutas* GetPathTool() const { return m_pPathTool; }

  // Initialised byte; when set the owner, the path tool's record behind a presence word, the
  // routes behind their count and presence word, and the 16-byte follower block. A failure (logged)
  // releases the set. 0, or 1.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  CBicho* m_pBicho = nullptr;
  PathToolRutas* m_pPathTool = nullptr;  // from the tools' pool, given back by Libera
  std::vector<TRuta> m_Rutas;
  uint8_t m_bSeleccionada = 0;
  uint8_t m_bSiguiendo = 0;
  uint8_t m_bYendoAPunto = 0;
  uint8_t m_bUltimaArista = 0;
  int32_t m_iRuta = 0;
  int32_t m_iSigArista = 0;
  uint8_t m_bFrenado = 0;

 private:
  int32_t LeeRutas(const CMsb* pRutas);
  void OrdenaSiguienteArista();
  void Avisa(int32_t iAviso);
  int32_t GrabaCargaRutas(bool bGraba, CStreamGrabacarga* pStream);
  int32_t GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* pStream);
};
