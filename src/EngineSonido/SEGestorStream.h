#pragma once
// Long WAV files played from disk: each playing file keeps its WaveFile open and feeds a looping
// buffer of about two seconds, one half at a time while the other half plays. Main thread only;
// the file reads happen inside Update.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "EngineSonido/SEDatosWave.h"

class SoundDevice;
class SEGestorDatosSonido;
class GEContextoGrafico;
class WaveFile;
struct DSBRecord;

struct SECanalStream {
  uint8_t m_bEnUso = 0, m_bLoop = 0, m_bPausado = 0;
  DSBRecord* m_pDSB = nullptr;
  int32_t m_iId = 0;
  uint32_t m_uLeido = 0;  // bytes of the data produced into the buffer so far (a data position)
  uint32_t m_uMitad = 0;  // bytes of one buffer half
  uint32_t m_uTamDatos = 0, m_uInicioLoop = 0;
  uint8_t m_uSilencio = 0;
  std::string m_szNombre;  // as given to Play, at most 35 characters
  SEDatosWave m_Formato;   // PCM format of the file (no data)
  // Open while the channel is in use; shared with the snapshots that hold the channel.
  std::shared_ptr<WaveFile> m_pFichero;
};

class SEGestorStream {
 public:
  SEGestorStream();
  ~SEGestorStream();
  SEGestorStream(const SEGestorStream&) = delete;
  SEGestorStream& operator=(const SEGestorStream&) = delete;

  // The device and the sound list are not owned and must outlive the manager (its destruction
  // releases its buffers through the device).
  int Init(SoundDevice* device, SEGestorDatosSonido* datos, uint32_t channelCount);
  bool EstaInicializado() const { return m_bInicializado; }

  // Bit 0 of loop loops the file; start is a byte offset into the data. The id, or 0.
  int32_t Play(const char* nombre, uint32_t loop, float volumen, uint32_t inicio);
  void Stop(int32_t id);
  void StopNombre(const char* nombre);
  void Pausa(int32_t id);
  void PausaNombre(const char* nombre);
  void Reanuda(int32_t id);
  void ReanudaNombre(const char* nombre);
  void SetVolumen(int32_t id, float volumen);
  void SetVolumenNombre(const char* nombre, float volumen);
  bool EstaSonando(int32_t id) const;
  bool EstaSonandoNombre(const char* nombre) const;
  bool EstaPausado(int32_t id) const;
  bool EstaPausadoNombre(const char* nombre) const;
  // How far the file has been read (file position minus data start); -1 when absent.
  int32_t GetPosicion(int32_t id);
  uint32_t BuscaId(int32_t id) const;
  uint32_t BuscaNombre(const char* nombre) const;
  bool EnUso(uint32_t index) const { return index < m_Canales.size() && m_Canales[index].m_bEnUso; }
  void ParaCanal(uint32_t index);
  void PausaCanal(uint32_t index);
  void ReanudaCanal(uint32_t index);
  void SetVolumenCanal(uint32_t index, float volumen);

  uint32_t Lee(uint32_t canal, void* buffer, uint32_t count);
  void RebobinaLoop(uint32_t canal);
  const SECanalStream* BuscaEnPausados(int32_t id) const;

  void Update();
  void PausaTodo();
  void ReanudaTodo();
  void ParaTodo();
  void ParaTodoYPausados();

  int Dump(GEContextoGrafico* context);

  uint32_t CantCanales() const { return static_cast<uint32_t>(m_Canales.size()); }
  const SECanalStream& Canal(uint32_t i) const { return m_Canales[i]; }
  uint32_t LecturasDisco() const { return m_uLecturasDisco; }
  uint32_t CantInstantaneas() const { return static_cast<uint32_t>(m_Pila.size()); }
  int32_t m_iFilaDump = 0;

 private:
  void Libera();
  void Para(SECanalStream& c);
  void LlenaMitad(SECanalStream& c, uint8_t* mitad);
  SECanalStream* BuscaParaAviso(int32_t id);
  void RellenaBuffer(int32_t id, bool segunda);

  bool m_bInicializado = false;
  std::vector<SECanalStream> m_Canales;
  SoundDevice* m_pDevice = nullptr;
  SEGestorDatosSonido* m_pDatos = nullptr;
  int32_t m_iSiguienteId = 1;
  uint32_t m_uLecturasDisco = 0;
  std::list<std::vector<SECanalStream>> m_Pila;  // newest last
};
